/*
 * Turns a program and its optional launcher into a command line, and supplies the symbols its
 * reports are read against. The two factories fill the fields; without a launcher the executable
 * itself is the first word.
 */
#include "support/program_start.h"

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>

#include "support/argument_list.h"

namespace test_kit {
namespace {

std::string pathOf(const std::string& command) {
  const char* path = getenv("PATH");
  std::string folders = path != nullptr ? path : "";
  // With "/a:/b" start takes the values 0 and 3, then 6, which is past the size of 5 and ends the
  // search.
  for (size_t start = 0; start <= folders.size();) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos)
      end = folders.size();
    const std::string candidate = folders.substr(start, end - start) + "/" + command;
    // An empty PATH entry is skipped; it would otherwise look for the command in the root folder.
    if (end > start && access(candidate.c_str(), X_OK) == 0)
      return candidate;
    start = end + 1;
  }
  throw std::runtime_error(command + " is not on PATH");
}

}  // namespace

ProgramStart ProgramStart::ofThisSystem(const std::string& executable,
                                        const ProcessorFaults& faults) {
  ProgramStart start;
  start.executable_ = executable;
  start.symbolFile_ = executable;
  // Only the address is kept, so the record must outlive this object and its copies.
  start.faults_ = &faults;
  return start;
}

ProgramStart ProgramStart::besideThisBuild(const std::string& launcher, bool opensClosedDescriptors,
                                           const std::string& executable,
                                           const std::string& symbolFile,
                                           const ProcessorFaults& faults) {
  ProgramStart start;
  start.launcher_ = wordsOf(launcher);
  start.seesClosedDescriptors_ = !opensClosedDescriptors;
  start.executable_ = executable;
  start.symbolFile_ = symbolFile;
  start.faults_ = &faults;
  return start;
}

// The launcher is looked up when the test runs, where the programs run (wine in the virtual
// machine).
std::vector<std::string> ProgramStart::command(const std::vector<std::string>& arguments) const {
  std::vector<std::string> line = launcher_;
  // A launcher word with a slash is already a path and is left alone.
  if (!line.empty() && line[0].find('/') == std::string::npos)
    line[0] = pathOf(line[0]);
  line.push_back(executable_);
  line.insert(line.end(), arguments.begin(), arguments.end());
  return line;
}

// Each executable's symbols are read once, when a test first asks.
const SymbolTable& ProgramStart::symbols() const {
  static std::map<std::string, std::unique_ptr<SymbolTable>> tables;
  // Starts that share a symbol file share its table. If reading throws, the entry stays null and
  // the next call tries again.
  std::unique_ptr<SymbolTable>& table = tables[symbolFile_];
  if (!table)
    table = std::make_unique<SymbolTable>(symbolFile_);
  return *table;
}

}  // namespace test_kit
