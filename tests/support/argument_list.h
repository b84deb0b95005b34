// An argument list as a process receives it: pointers to the words, the program's path first,
// ended by a null pointer. Built before a fork, so that the child has nothing left to do but
// execute the program; or handed to the platform as if the process had been started with it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace test_kit {

// The words of a command line whose words are separated by blanks.
std::vector<std::string> wordsOf(std::string_view line);

class ArgumentList {
 public:
  // Points into `arguments`, which must outlive it. After the words' null pointer the list goes
  // on as the kernel lays out a process's first stack: an empty environment, and an auxiliary
  // vector that gives the first word, if there is one, as the path the process was started by.
  explicit ArgumentList(const std::vector<std::string>& arguments);

  int count() const { return count_; }
  char** pointers() { return pointers_.data(); }

  // In the forked child: becomes the program, or ends with exit code 127 when it cannot. In a
  // cross build the program runs under the build's emulator, looked up on PATH.
  [[noreturn]] void execute() const;

 private:
  int count_;
  std::vector<char*> pointers_;        // the words ended by a null pointer, as execv wants them
  std::vector<std::string> emulator_;  // the emulator and its options, where the build has one
  std::vector<char*> emulated_;        // the emulator's command line, then
};

}  // namespace test_kit
