// The calculator's system calls, traced: where the program's tests can trace another program
// (not under a user-mode emulator).
#include <gtest/gtest.h>

#include "calculator/dialogue.h"
#include "support/each_executable.h"
#include "support/system_calls.h"

namespace {

using dialogue::results;

TEST(SystemCalls, EachLineIsOneWriteAndInputComesIn256ByteBlocks) {
  // The numbers' line is 301 bytes long: one full block and the 45 bytes after it.
  const std::string line = "3 4 5" + std::string(295, ' ') + "\n";
  const test_kit::TracedRun run = test_kit::traceTransfers({test_kit::ProgramPath}, line + "\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, results("12.00", "6.00"));
  std::vector<std::string> calls;
  for (const auto& call : run.calls)
    calls.push_back(std::string(call.isWrite ? "write " : "read ") +
                    std::to_string(call.descriptor) + " " + std::to_string(call.asked) + " " +
                    std::to_string(call.result));
  const std::vector<std::string> expected = {
      "write 1 44 44",   // the prompt
      "read 0 256 256",  // the first block
      "read 0 256 46",   // the rest of the numbers' line and the empty line
      "write 1 29 29",   // Obvod trojuholnika je 12.00
      "write 1 28 28",   // Obsah trojuholnika je 6.00
  };
  EXPECT_EQ(calls, expected);
}

}  // namespace
