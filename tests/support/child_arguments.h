// The argument list of a child process, built before the fork so that the child has nothing
// left to do but execute the program.
#pragma once

#include <string>
#include <vector>

namespace test_kit {

class ChildArguments {
 public:
  // Points into `arguments` (the program's path first), which must outlive it.
  explicit ChildArguments(const std::vector<std::string>& arguments);

  // In the forked child: becomes the program, or ends with exit code 127 when it cannot.
  [[noreturn]] void execute() const;

 private:
  std::vector<char*> pointers_;  // ended by a null pointer, as execv wants it
};

}  // namespace test_kit
