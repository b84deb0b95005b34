// How a test starts one of the system's programs: this system's executable directly, or an
// executable of the system built beside this build through the command that starts it there
// (wine for a Windows executable, node with the test kit's runner for a WebAssembly module).
// Every executable must give the same bytes and exit codes; each report is read against the
// symbols of the executable that wrote it, and each fault against what its processor raises.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "support/processor_faults.h"
#include "support/symbols.h"

namespace test_kit {

class ProgramStart {
 public:
  // `symbolFile` holds the executable's symbols: the executable itself, or the unstripped copy
  // of a stripped one; `faults` are those of the processor that it is built for.
  static ProgramStart ofThisSystem(const std::string& executable, const ProcessorFaults& faults);
  // `launcher` is the command that starts the executable, its words separated by blanks; the first
  // is looked up on PATH unless it is a path. A launcher may open a standard descriptor that it
  // finds closed, so that the program never sees one closed.
  static ProgramStart besideThisBuild(const std::string& launcher, bool opensClosedDescriptors,
                                      const std::string& executable, const std::string& symbolFile,
                                      const ProcessorFaults& faults);

  const std::string& executable() const { return executable_; }
  // The command line that runs the program with `arguments`.
  std::vector<std::string> command(const std::vector<std::string>& arguments = {}) const;
  const SymbolTable& symbols() const;
  const ProcessorFaults& faults() const { return *faults_; }
  // Whether a standard descriptor closed for the program reaches it closed.
  bool seesClosedDescriptors() const { return seesClosedDescriptors_; }

 private:
  std::vector<std::string> launcher_;
  std::string executable_;
  std::string symbolFile_;
  const ProcessorFaults* faults_ = nullptr;
  bool seesClosedDescriptors_ = true;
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
