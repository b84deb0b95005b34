#include "support/argument_list.h"

#include <unistd.h>

namespace test_kit {

ArgumentList::ArgumentList(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments)
    pointers_.push_back(const_cast<char*>(argument.c_str()));
  pointers_.push_back(nullptr);
}

void ArgumentList::execute() const {
  execv(pointers_[0], pointers_.data());
  _exit(127);
}

std::string ownExecutablePath() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace test_kit
