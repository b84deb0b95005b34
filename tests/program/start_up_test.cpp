// Start-up on stacks placed on either side of the 2 GiB line: on a stack at or above it the
// program ends with run-time error 203 before its main program runs (see program/startup.cpp).
#include <gtest/gtest.h>

#include "platform/linux/guarded_stack.h"
#include "program/program.h"
#include "support/child_process.h"
#include "support/fixed_pages.h"

namespace {

constexpr UINT MainProgramRan = 7;
constexpr int NoRoomForTheStack = 8;
using test_kit::TwoGiB;
constexpr std::size_t StackSize = 64 * 1024;

std::uintptr_t stackLow;  // where the next child places its stack

void startOnPlacedStack() {
  const test_kit::FixedPages stack(stackLow, StackSize);
  if (!stack.ready())
    _exit(NoRoomForTheStack);
  runOnStack(stack.high(), startProgram);
}

}  // namespace

extern "C" void mainProgram() {
  ExitProcess(MainProgramRan);
}

TEST(StartUp, RefusesAStackAtOrAbove2GiBWithError203) {
  if (test_kit::TwoGiBLineTaken)
    GTEST_SKIP() << test_kit::TwoGiBLineTaken;
  const struct {
    const char* where;
    std::uintptr_t low;
    int exitCode;
  } cases[] = {
      {"ending at 2 GiB", TwoGiB - StackSize, MainProgramRan},
      {"starting at 2 GiB", TwoGiB, ErrorOutOfMemory},
      {"at 2.5 GiB", TwoGiB + TwoGiB / 4, ErrorOutOfMemory},
  };
  for (const auto& c : cases) {
    stackLow = c.low;
    EXPECT_EQ(test_kit::runInChild(startOnPlacedStack).exitCode, c.exitCode) << c.where;
  }
}
