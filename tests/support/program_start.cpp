#include "support/program_start.h"

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>

namespace test_kit {
namespace {

std::string pathOf(const std::string& command) {
  const char* path = getenv("PATH");
  std::string folders = path != nullptr ? path : "";
  for (size_t start = 0; start <= folders.size();) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos)
      end = folders.size();
    const std::string candidate = folders.substr(start, end - start) + "/" + command;
    if (end > start && access(candidate.c_str(), X_OK) == 0)
      return candidate;
    start = end + 1;
  }
  throw std::runtime_error(command + " is not on PATH");
}

}  // namespace

ProgramStart ProgramStart::linuxExecutable(const std::string& executable) {
  ProgramStart start;
  start.platform_ = "Linux";
  start.executable_ = executable;
  start.symbolFile_ = executable;
  return start;
}

ProgramStart ProgramStart::windowsExecutable(const std::string& executable,
                                             const std::string& symbolFile) {
  ProgramStart start;
  start.platform_ = "Windows";
  start.executable_ = executable;
  start.symbolFile_ = symbolFile;
  start.underWine_ = true;
  return start;
}

std::vector<std::string> ProgramStart::command(const std::vector<std::string>& arguments) const {
  std::vector<std::string> line;
  if (underWine_)
    line.push_back(pathOf("wine"));
  line.push_back(executable_);
  line.insert(line.end(), arguments.begin(), arguments.end());
  return line;
}

// Each executable's symbols are read once, when a test first asks.
const SymbolTable& ProgramStart::symbols() const {
  static std::map<std::string, std::unique_ptr<SymbolTable>> tables;
  std::unique_ptr<SymbolTable>& table = tables[symbolFile_];
  if (!table)
    table = std::make_unique<SymbolTable>(symbolFile_);
  return *table;
}

}  // namespace test_kit
