// How a test starts one of the system's programs: the Linux executable directly, or the Windows
// executable under wine. Both must give the same bytes and exit codes; each report is read
// against the symbols of the executable that wrote it.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "support/symbols.h"

namespace test_kit {

class ProgramStart {
 public:
  // `symbolFile` holds the executable's symbols: the executable itself, or the unstripped copy
  // of a stripped one.
  static ProgramStart linuxExecutable(const std::string& executable);
  static ProgramStart windowsExecutable(const std::string& executable,
                                        const std::string& symbolFile);

  // "Linux" or "Windows": names the tests of each, so that a run can choose them.
  const std::string& platform() const { return platform_; }
  const std::string& executable() const { return executable_; }
  bool underWine() const { return underWine_; }
  // The command line that runs the program with `arguments`; wine is looked up on PATH.
  std::vector<std::string> command(const std::vector<std::string>& arguments = {}) const;
  const SymbolTable& symbols() const;

 private:
  std::string platform_;
  std::string executable_;
  std::string symbolFile_;
  bool underWine_ = false;
};

// Names each case of a suite over (how the program starts, case) by the case's `name`, as
// NameOfCase (support/case_name.h) does for a suite over cases alone.
struct NameOfCaseOnProgram {
  template <typename Case>
  std::string operator()(
      const ::testing::TestParamInfo<std::tuple<ProgramStart, Case>>& info) const {
    return std::get<1>(info.param).name;
  }
};

}  // namespace test_kit
