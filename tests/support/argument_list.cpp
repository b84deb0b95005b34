/*
 * Turns a list of words into the pointer arrays that exec expects. The constructor does all the
 * allocating, so execute() only picks a finished array: the emulator's command line if the build
 * names an emulator, else the plain one.
 */
#include "support/argument_list.h"

#include <sys/auxv.h>
#include <unistd.h>

#include <cstdint>
#include <string_view>

namespace test_kit {
namespace {

// The emulator that runs the build's programs and its options, separated by blanks; empty where
// the host runs them itself (tests/support/CMakeLists.txt).
constexpr std::string_view ProgramEmulator = TEST_KIT_PROGRAM_EMULATOR;

}  // namespace

std::vector<std::string> wordsOf(std::string_view line) {
  std::vector<std::string> words;
  for (std::size_t start = 0; start < line.size();) {
    std::size_t end = line.find(' ', start);
    if (end == std::string_view::npos)
      end = line.size();
    if (end > start)
      words.emplace_back(line.substr(start, end - start));
    // At the last word end is line.size(), so start passes it and the loop ends; in a run of
    // blanks end equals start and no word is added.
    start = end + 1;
  }
  return words;
}

ArgumentList::ArgumentList(const std::vector<std::string>& arguments)
    : count_(static_cast<int>(arguments.size())) {
  for (const std::string& argument : arguments)
    pointers_.push_back(const_cast<char*>(argument.c_str()));
  pointers_.push_back(nullptr);
  pointers_.push_back(nullptr);  // the environment's end
  const auto put = [this](std::uintptr_t type, char* value) {
    pointers_.push_back(reinterpret_cast<char*>(type));
    pointers_.push_back(value);
  };
  if (count_ > 0)
    put(AT_EXECFN, pointers_[0]);
  put(AT_NULL, nullptr);
  emulator_ = wordsOf(ProgramEmulator);
  if (!emulator_.empty()) {
    // The pointers lead into emulator_'s own strings, so it must be filled before this and left
    // unchanged afterwards.
    for (std::string& word : emulator_)
      emulated_.push_back(word.data());
    // The extra one takes the words' null pointer along: two words copy three pointers, leaving
    // out the environment and auxiliary vector.
    emulated_.insert(emulated_.end(), pointers_.begin(), pointers_.begin() + count_ + 1);
  }
}

void ArgumentList::execute() const {
  if (!emulated_.empty())
    execvp(emulated_[0], emulated_.data());
  else
    execv(pointers_[0], pointers_.data());
  // Reached only when exec fails; _exit skips the exit handlers and stdio buffers inherited from
  // the parent.
  _exit(127);
}

}  // namespace test_kit
