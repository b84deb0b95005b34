// The unit states that tests, fuzz targets and benchmarks run code under, beyond the names that
// platform/x87_format.h gives, on whichever unit computes Real80 (platform/real80.h).
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/real80.h"

namespace test_kit {

// Clears every exception flag, and with them a pending exception: a reset under the control
// word in force.
void fpuClearExceptions();

// The exceptions that FpuControlDefault leaves unmasked (invalid operation, division by zero,
// overflow): in the program each is a run-time error (207, 200, 205). A flag sits in the same
// bit as its mask.
inline constexpr std::uint16_t FpuFaultingFlags = FpuAllExceptions & ~FpuControlDefault;

// Where an exception that the compiler's own store into a double meets strikes, when the control
// word leaves it unmasked: GCC's code leaves it pending until the next waiting instruction, the
// program's own FWAIT (platform/x87/x87.h); clang's, which keeps strict floating-point semantics
// under -frounding-math, waits after every x87 load and store of its own, so the exception
// strikes at the store. On the software unit, whose store is no x87 instruction, it is pending as
// in GCC's code.
#if defined(__clang__)
inline constexpr bool CompilerWaitsAfterX87Stores = true;
#else
inline constexpr bool CompilerWaitsAfterX87Stores = false;
#endif
inline constexpr bool StoresStrikeAtOnce =
    CompilerWaitsAfterX87Stores && std::is_same_v<Real80, long double>;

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
