// Runs a program under ptrace and records its read and write system calls on the standard
// descriptors: which descriptor, how many bytes were asked for, and how many were transferred.
#pragma once

#include <string>
#include <vector>

namespace test_kit {

struct TransferCall {
  bool isWrite;
  int descriptor;
  long asked;
  long result;
};

struct TracedRun {
  std::vector<TransferCall> calls;  // reads and writes on descriptors 0, 1 and 2, in order
  std::string output;
  int exitCode = -1;
};

// Standard input is a pipe holding `input`; standard output is a pipe that is collected.
TracedRun traceTransfers(const std::vector<std::string>& arguments, const std::string& input);

}  // namespace test_kit
