// Catching the x87 exceptions that a control word leaves unmasked: each strikes as SIGFPE, which
// here jumps back to a landing instead of ending the process.
#pragma once

#include <setjmp.h>
#include <signal.h>

#include <cstdint>

#include "platform/x87/x87.h"

namespace test_kit {

struct FpuFault {
  bool struck = false;
  int code = 0;              // the signal's code: FPE_FLTOVF, FPE_FLTDIV, FPE_FLTINV, ...
  std::uintptr_t frame = 0;  // the frame pointer at the instruction where it struck
};

// Catches SIGFPE while it lives: the fault is recorded and execution jumps back to `landing`,
// which the caller sets with sigsetjmp(landing, 1). On leaving, the previous handler is back
// and the x87 unit is in its initial state (FpuControlInitial).
class FpuFaultCatcher {
 public:
  FpuFaultCatcher();
  ~FpuFaultCatcher();
  FpuFaultCatcher(const FpuFaultCatcher&) = delete;
  FpuFaultCatcher& operator=(const FpuFaultCatcher&) = delete;

  bool installed() const { return installed_; }

  // The fault caught since the last forget() (construction forgets), or none.
  static FpuFault caught();
  static void forget();

  static sigjmp_buf landing;

 private:
  struct sigaction previous_ {};
  bool installed_ = false;
};

// Runs `body` under `controlWord` and tells whether it ran through (true) or an unmasked
// exception struck (false); one that `body` left pending strikes at the wait here at the latest.
// On leaving, the x87 unit is in its initial state.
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
