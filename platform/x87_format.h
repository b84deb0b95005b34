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

// The control word that FNINIT loads, and so a freshly started unit's: every exception masked,
// 64-bit significand, rounding to nearest (bit 6 is reserved; FNINIT sets it).
inline constexpr std::uint16_t FpuControlInitial = FpuAllExceptions | 0x0040 | FpuPrecision64;
static_assert(FpuControlInitial == 0x037F);

// Status word beyond the flags: the stack fault bit tells a register-stack overflow or
// underflow from another invalid operation; the error summary says an unmasked exception
// awaits delivery.
inline constexpr std::uint16_t FpuStackFault = 0x0040;
inline constexpr std::uint16_t FpuErrorSummary = 0x0080;

// An 80-bit value taken apart: sign bit, 15-bit exponent, 64-bit significand with an explicit
// integer bit. ExponentSpecial, every exponent bit set, marks infinities (fraction bits clear)
// and NaNs (the quiet ones with QuietBit set). In memory the ten bytes are the significand, then
// a 16-bit word with the sign (SignBit) above the exponent.
struct Real80Fields {
  bool negative;
  std::uint16_t exponent;
  std::uint64_t significand;
  bool operator==(const Real80Fields&) const = default;

  static constexpr std::uint16_t ExponentSpecial = 0x7FFF;
  static constexpr std::int32_t ExponentBias = 16383;  // the exponent of 1
  static constexpr std::uint64_t IntegerBit = 1ULL << 63;
  static constexpr std::uint64_t QuietBit = 1ULL << 62;
  static constexpr std::uint16_t SignBit = 0x8000;
  bool special() const { return exponent == ExponentSpecial; }
  bool fractionBitsClear() const { return (significand << 1) == 0; }
};
