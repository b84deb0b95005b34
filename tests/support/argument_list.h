// An argument list as a process receives it: pointers to the words, the program's path first,
// ended by a null pointer. Built before a fork, so that the child has nothing left to do but
// execute the program; or handed to the platform as if the process had been started with it.
#pragma once

#include <string>
#include <vector>

namespace test_kit {

class ArgumentList {
 public:
  // Points into `arguments`, which must outlive it.
  explicit ArgumentList(const std::vector<std::string>& arguments);

  int count() const { return static_cast<int>(pointers_.size()) - 1; }
  char** pointers() { return pointers_.data(); }

  // In the forked child: becomes the program, or ends with exit code 127 when it cannot.
  [[noreturn]] void execute() const;

 private:
  std::vector<char*> pointers_;  // ended by a null pointer, as execv wants it
};

// The path of the running test program's own executable.
std::string ownExecutablePath();

}  // namespace test_kit
