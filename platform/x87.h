// The x87 floating-point unit: the 80-bit value type, the names of its control and status word
// bits, and the few control operations that the system needs beyond ordinary arithmetic.
#pragma once

#include <cstdint>

#include "platform/fpu_exceptions.h"

// The x87 double-extended value: sign bit, 15-bit exponent, 64-bit significand with an explicit
// integer bit, in the first ten bytes of its 12 (i386) or 16 (x86-64). Every operation on it is
// one x87 instruction, rounded as the control word says.
using Real80 = long double;
static_assert(sizeof(Real80) >= 10 && __LDBL_MANT_DIG__ == 64, "Real80 must be the x87 format");

// Control word beyond the masks: precision, rounding and infinity control.
inline constexpr std::uint16_t FpuPrecision64 = 0x0300;  // the full 64-bit significand
inline constexpr std::uint16_t FpuRoundTowardZero = 0x0C00;
inline constexpr std::uint16_t FpuInfinityAffine = 0x1000;

// The control word that start-up loads: invalid operation, division by zero and overflow
// fault; denormal operands, underflow and inexact results do not; 64-bit significand, rounding
// to nearest.
inline constexpr std::uint16_t FpuControlDefault =
    FpuDenormal | FpuUnderflow | FpuPrecision | FpuPrecision64 | FpuInfinityAffine;
static_assert(FpuControlDefault == 0x1332);

// Status word beyond the flags: the error summary says an unmasked exception awaits delivery.
inline constexpr std::uint16_t FpuErrorSummary = 0x0080;

// A Real80 taken apart: the exponent field is 15 bits, and ExponentSpecial marks infinities
// (fraction bits clear) and NaNs.
struct Real80Fields {
  bool negative;
  std::uint16_t exponent;
  std::uint64_t significand;  // the integer bit is bit 63
  bool operator==(const Real80Fields&) const = default;

  static constexpr std::uint16_t ExponentSpecial = 0x7FFF;
  bool special() const { return exponent == ExponentSpecial; }
  bool fractionBitsClear() const { return (significand << 1) == 0; }
};

Real80Fields decodeReal80(Real80 value);

// Empties the register stack, clears every exception flag and the pending exception, then
// loads the control word.
void fpuReset(std::uint16_t controlWord);

// Where a pending exception strikes. An x87 instruction that raises an unmasked exception only
// records it; a processor delivers it at the next *waiting* x87 instruction, whichever that is,
// while an emulated x87 (qemu's) delivers it only at an explicit FWAIT. The two report a fault
// at the same address exactly when that next waiting instruction is an FWAIT, so every place
// where a fault may arise is followed by one before any other x87 instruction can run:
//
// - an operation that may raise is one asm statement with its FWAIT (multiplyAndWait), so that
//   no compiler can put an instruction between them;
// - a raising operation that the compiler emits itself (storing a Real80 into a narrower
//   variable) is waited for by the code that runs next, before its first x87 instruction
//   (waitForFpu, which also keeps memory accesses from moving above it).
//
// tests/x87_delivery/check.py holds every fault path of the built programs to that rule.
inline void waitForFpu() {
  asm volatile("fwait" ::: "memory");
}

// a * b, with a pending overflow or invalid operation delivered at the FWAIT right after it.
inline Real80 multiplyAndWait(Real80 a, Real80 b) {
  Real80 product;
  asm volatile("fmulp\n\tfwait" : "=t"(product) : "0"(a), "u"(b) : "st(1)");
  return product;
}

// Truncations toward zero: platform/x87_truncation.h.
