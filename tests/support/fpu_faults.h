// Catching the exceptions that a control word leaves unmasked, on whichever unit computes Real80:
// each enters the platform's unhandled-exception filter as the program's would (the x87's through
// the fault signal, the software unit's from the operation itself), and the filter installed here
// jumps back to a landing instead of ending the process.
#pragma once

#include <setjmp.h>

#include <cstdint>

#include "platform/platform.h"
#include "platform/real80.h"

namespace test_kit {

struct FpuFault {
  bool struck = false;
  DWORD code = 0;            // the exception code: STATUS_FLOAT_OVERFLOW, ...
  std::uintptr_t frame = 0;  // the frame pointer where it struck
};

// Catches the unit's faults while it lives: the fault is recorded and execution jumps back to
// `landing`, which the caller sets with sigsetjmp(landing, 1). On leaving, the previous filter is
// back and the unit is in its initial state (FpuControlInitial).
class FpuFaultCatcher {
 public:
  FpuFaultCatcher();
  ~FpuFaultCatcher();
  FpuFaultCatcher(const FpuFaultCatcher&) = delete;
  FpuFaultCatcher& operator=(const FpuFaultCatcher&) = delete;

  // The fault caught since the last forget() (construction forgets), or none.
  static FpuFault caught();
  static void forget();

  static sigjmp_buf landing;

 private:
  LPTOP_LEVEL_EXCEPTION_FILTER previous_;
};

// Runs `body` under `controlWord` and tells whether it ran through (true) or an unmasked
// exception struck (false); one that `body` left pending strikes at the wait here at the latest.
// On leaving, the unit is in its initial state.
template <typename Body>
bool completesUnder(std::uint16_t controlWord, Body&& body) {
  FpuFaultCatcher catcher;
  if (sigsetjmp(FpuFaultCatcher::landing, 1) != 0)
    return false;
  fpuReset(controlWord);
  body();
  waitForFpu();
  return true;
}

}  // namespace test_kit
