// What the fuzz targets share: the x87 state each input runs under, memory that ends at an
// inaccessible page, and the way a broken invariant is reported.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include <setjmp.h>
#include <signal.h>

#include "platform/x87.h"
#include "support/counted_texts.h"

namespace fuzzing {

// Puts `flags` in front of the fuzzer's command-line flags, so that a flag given there wins:
// the input layout of a target decides its longest useful input. For LLVMFuzzerInitialize.
void addDefaultFlags(int* argc, char*** argv, std::initializer_list<const char*> flags);

// The control word that start-up loads (FpuControlDefault).
inline constexpr std::uint16_t ProgramControlWord = 0x1332;

// x87 status flags.
inline constexpr std::uint16_t FlagInvalid = 0x0001;
inline constexpr std::uint16_t FlagZeroDivide = 0x0004;
inline constexpr std::uint16_t FlagOverflow = 0x0008;
// The exceptions that the program's control word leaves unmasked: each would end it with a
// run-time error (207, 200, 205).
inline constexpr std::uint16_t FaultingFlags = FlagInvalid | FlagZeroDivide | FlagOverflow;

// One input's run under the program's control word with every exception masked: an overflow
// (an expected outcome, run-time error 205 in the program) only raises its flag, and the target
// checks the flags and the result instead of dying of the signal. On leaving, the unit is handed
// back to the fuzzer in the state the C library starts it with.
class MaskedFpu {
 public:
  MaskedFpu();
  ~MaskedFpu();
  MaskedFpu(const MaskedFpu&) = delete;
  MaskedFpu& operator=(const MaskedFpu&) = delete;

  // The exception flags raised since the last call (or since construction), then cleared.
  std::uint16_t takeFlags();
};

// Catches SIGFPE while it lives, jumping back to `landing`; on leaving, the previous handler
// (the fuzzer's) is back and the x87 unit is in the state the C library starts it with.
class FpuFaultCatcher {
 public:
  FpuFaultCatcher();
  ~FpuFaultCatcher();
  FpuFaultCatcher(const FpuFaultCatcher&) = delete;
  FpuFaultCatcher& operator=(const FpuFaultCatcher&) = delete;

  static sigjmp_buf landing;

 private:
  struct sigaction previous_;
};

// Runs `body` under the program's own control word (overflow, division by zero and invalid
// operation unmasked) and tells whether it ran through (true) or raised one of them, which in
// the program is a run-time error (false). Conversions that must never fault, or must fault,
// are checked this way; a masked run cannot tell, since the truncations clear the flags.
template <typename Body>
bool completesUnderProgramControlWord(Body&& body) {
  FpuFaultCatcher catcher;
  if (sigsetjmp(FpuFaultCatcher::landing, 1) != 0)
    return false;
  fpuReset(ProgramControlWord);
  body();
  waitForFpu();  // an exception still pending strikes here at the latest
  return true;
}

// Two pages, the second inaccessible (see test_kit::countedStringWithCapacity), mapped at the
// first call and kept for the whole run, since mapping costs more than an input.
const test_kit::GuardedPage& guardedPage();

// Reports a broken invariant with the input's details and aborts, which the fuzzer records as a
// crash with the input that caused it.
[[noreturn]] void fail(const char* what, const char* detailFormat, ...)
    __attribute__((format(printf, 2, 3)));

}  // namespace fuzzing
