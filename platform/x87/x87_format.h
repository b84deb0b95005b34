// What the x87 fixes, whichever unit computes it (the processor's or the software one): the
// six floating-point exceptions, the bits of the control and status words, and the fields of
// the 80-bit value.
#pragma once

#include <cstdint>

// Each exception has a flag in the status word (set: it was raised) and a mask in the control
// word (set: it only raises its flag instead of faulting), at the same bit.
inline constexpr std::uint16_t FpuInvalid = 0x0001;
inline constexpr std::uint16_t FpuDenormal = 0x0002;
inline constexpr std::uint16_t FpuZeroDivide = 0x0004;
inline constexpr std::uint16_t FpuOverflow = 0x0008;
inline constexpr std::uint16_t FpuUnderflow = 0x0010;
inline constexpr std::uint16_t FpuPrecision = 0x0020;
inline constexpr std::uint16_t FpuAllExceptions = 0x003F;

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

// Status word beyond the flags: the stack fault bit tells a register-stack overflow or
// underflow from another invalid operation; the error summary says an unmasked exception
// awaits delivery.
inline constexpr std::uint16_t FpuStackFault = 0x0040;
inline constexpr std::uint16_t FpuErrorSummary = 0x0080;

// An 80-bit value taken apart: sign bit, 15-bit exponent, 64-bit significand with an explicit
// integer bit. ExponentSpecial marks infinities (fraction bits clear) and NaNs.
struct Real80Fields {
  bool negative;
  std::uint16_t exponent;
  std::uint64_t significand;  // the integer bit is bit 63
  bool operator==(const Real80Fields&) const = default;

  static constexpr std::uint16_t ExponentSpecial = 0x7FFF;
  bool special() const { return exponent == ExponentSpecial; }
  bool fractionBitsClear() const { return (significand << 1) == 0; }
};
