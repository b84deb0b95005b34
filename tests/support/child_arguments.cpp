/*
 * Flattens the argument strings into the null-terminated pointer array that execv takes, borrowing
 * their characters instead of copying them.
 */
#include "support/child_arguments.h"

#include <unistd.h>

namespace test_kit {

ChildArguments::ChildArguments(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments)
    pointers_.push_back(const_cast<char*>(argument.c_str()));
  pointers_.push_back(nullptr);
}

void ChildArguments::execute() const {
  execv(pointers_[0], pointers_.data());
  _exit(127);
}

}  // namespace test_kit
