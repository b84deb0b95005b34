// The x87 states that tests, fuzz targets and benchmarks run code under, beyond the names that
// platform/x87/x87.h gives, and the control and status words read and written directly.
#pragma once

#include <cstdint>

#include "platform/x87/x87.h"

namespace test_kit {

std::uint16_t fpuControlWord();
void fpuSetControlWord(std::uint16_t controlWord);
// The exception flags, the stack fault and the error summary, then the rest of the status word.
std::uint16_t fpuStatusWord();
// Clears every exception flag, and with them a pending exception.
void fpuClearExceptions();

// The exceptions that FpuControlDefault leaves unmasked (invalid operation, division by zero,
// overflow): in the program each is a run-time error (207, 200, 205). A flag sits in the same
// bit as its mask.
inline constexpr std::uint16_t FpuFaultingFlags = FpuAllExceptions & ~FpuControlDefault;

// A run under the program's control word with every exception masked: an overflow (run-time
// error 205 in the program) only raises its flag, and the caller checks the flags and the
// result instead of dying of the signal. On leaving, the unit is in its initial state.
class MaskedFpu {
 public:
  MaskedFpu();
  ~MaskedFpu();
  MaskedFpu(const MaskedFpu&) = delete;
  MaskedFpu& operator=(const MaskedFpu&) = delete;

  // The exception flags raised since the last call (or since construction), then cleared.
  std::uint16_t takeFlags();
};

}  // namespace test_kit
