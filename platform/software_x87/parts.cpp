/*
 * Rounds 128-bit intermediates into a format and chooses NaN results. roundInto works on the
 * significand as a plain integer, and roundToExtendedAnywhere encodes what it returns. Flags are
 * ORed into `raised`, so those a caller already gathered survive.
 */
#include "platform/software_x87/parts.h"

namespace software_x87 {

namespace {

// Whether rounding the value at full exponent range carries it up into the next binade.
bool carriesOut(const Format& format, Wide bits) {
  const Wide rounded = shiftRightSticky(bits, 64 - format.precision);
  // A shift by 64 would be undefined, so full precision takes its mask directly.
  const std::uint64_t ones = format.precision == 64 ? ~0ULL : (1ULL << format.precision) - 1;
  return rounded.high == ones && roundsUp(rounded);
}

}  // namespace

Rounded roundInto(const Format& format, std::int32_t exponent, Wide bits, std::uint16_t& raised) {
  // Tiny: below the least normal number after rounding with the exponent unbounded.
  bool tiny = false;
  if (exponent < format.minExponent) {
    // A carry lifts the exponent by one at most, so just one step below the minimum can escape
    // being tiny. This must be asked before the next shift changes the bits: for Extended,
    // exponent 0 with an all-ones high and low at Half rounds to exponent 1, raising precision but
    // no underflow.
    tiny = !(exponent == format.minExponent - 1 && carriesOut(format, bits));
    bits = shiftRightSticky(bits, static_cast<std::uint32_t>(format.minExponent - exponent));
    exponent = format.minExponent;
  }
  bits = shiftRightSticky(bits, 64 - format.precision);
  const std::uint64_t leading = 1ULL << (format.precision - 1);
  std::uint64_t significand = bits.high;
  if (roundsUp(bits)) {
    ++significand;
    // At 64 bits the carry shows as a wrap to zero, at fewer as a bit above the precision.
    const bool carry =
        format.precision == 64 ? significand == 0 : (significand >> format.precision) != 0;
    if (carry) {
      significand = leading;
      ++exponent;
    }
  }
  if (bits.low != 0) {
    raised |= FpuPrecision;
    // An exact denormal raises nothing.
    if (tiny)
      raised |= FpuUnderflow;
  }
  if (exponent > format.maxExponent) {
    raised |= FpuOverflow | FpuPrecision;
    return {exponent, 0, true};
  }
  return {exponent, significand, false};
}

Value roundToExtendedAnywhere(bool negative, std::int32_t exponent, Wide bits,
                              std::uint16_t& raised) {
  const Rounded r = roundInto(Extended, exponent, bits, raised);
  if (r.overflow)
    return infinity(negative);
  // A denormal rounded up to the integer bit is encoded as normal, with exponent 1.
  const bool normal = (r.significand & IntegerBit) != 0;
  return makeValue(negative, normal ? static_cast<std::uint16_t>(r.exponent) : 0, r.significand);
}

namespace {

Value quieted(Value v) {
  v.significand |= QuietBit;
  return v;
}

}  // namespace

Value nanResult(Value a, Class ca, Value b, Class cb, std::uint16_t& raised) {
  if (ca == Class::Unsupported || cb == Class::Unsupported) {
    raised |= FpuInvalid;
    return RealIndefinite;
  }
  if (ca == Class::SignallingNaN || cb == Class::SignallingNaN)
    raised |= FpuInvalid;
  const bool aNaN = ca == Class::QuietNaN || ca == Class::SignallingNaN;
  const bool bNaN = cb == Class::QuietNaN || cb == Class::SignallingNaN;
  if (aNaN && bNaN) {
    if (a.significand != b.significand)
      return quieted(a.significand > b.significand ? a : b);
    return quieted(isNegative(a) ? b : a);
  }
  return quieted(aNaN ? a : b);
}

Value nanResult(Value a, Class ca, std::uint16_t& raised) {
  if (ca == Class::Unsupported) {
    raised |= FpuInvalid;
    return RealIndefinite;
  }
  if (ca == Class::SignallingNaN)
    raised |= FpuInvalid;
  return quieted(a);
}

}  // namespace software_x87
