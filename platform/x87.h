// The x87 floating-point unit: the 80-bit value type and the few control operations that the
// system needs beyond ordinary arithmetic.
#pragma once

#include <cstdint>

// The x87 double-extended value: sign bit, 15-bit exponent, 64-bit significand with an explicit
// integer bit. Every operation on it is one x87 instruction, rounded as the control word says.
using Real80 = long double;
static_assert(sizeof(Real80) == 12 && __LDBL_MANT_DIG__ == 64, "Real80 must be the x87 format");

// Control word bits.
inline constexpr std::uint16_t FpuMaskAll = 0x003F;
inline constexpr std::uint16_t FpuRoundTowardZero = 0x0C00;

// Empties the register stack, clears every exception flag and the pending exception, then
// loads the control word.
void fpuReset(std::uint16_t controlWord);
std::uint16_t fpuControlWord();
void fpuSetControlWord(std::uint16_t controlWord);
void fpuClearExceptions();
std::uint16_t fpuStatusWord();

// Delivers an unmasked exception that an earlier instruction left pending, here and now. The
// processor would deliver it at the next waiting x87 instruction anyway; some emulated x87 units
// deliver it only at an explicit wait, so the places where it must strike say so.
inline void waitForFpu() {
  asm volatile("fwait");
}

// Truncations toward zero, each with every exception masked for its duration; the caller's
// control word is restored afterwards. The first two also clear the exception flags before
// restoring it, so a masked exception they raised can never strike later.
Real80 truncToInteger(Real80 value);
Real80 fractionOf(Real80 value);  // value - truncToInteger(value), exact
std::int64_t truncToInt64(Real80 value);
