// The unit states that tests, fuzz targets and benchmarks run code under, beyond the names that
// platform/x87_format.h gives, on whichever unit computes Real80 (platform/real80.h).
#pragma once

#include <cstdint>

#include "platform/real80.h"

namespace test_kit {

// Clears every exception flag, and with them a pending exception: a reset under the control
// word in force.
void fpuClearExceptions();

// The exceptions that FpuControlDefault leaves unmasked (invalid operation, division by zero,
// overflow): in the program each is a run-time error (207, 200, 205). A flag sits in the same
// bit as its mask.
inline constexpr std::uint16_t FpuFaultingFlags = FpuAllExceptions & ~FpuControlDefault;

// A run under the program's control word with every exception masked: an overflow (run-time
// error 205 in the program) only raises its flag, and the caller checks the flags and the
// result instead of dying of the fault. On leaving, the unit is in its initial state.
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
