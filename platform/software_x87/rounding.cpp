/*
 * Rounds an exact 128-bit result to a format's precision and exponent range. roundInto shifts the
 * surplus bits into the low word, where roundsUp decides the increment, then settles carry, flags
 * and overflow; roundToExtendedAnywhere encodes its answer. Exceptions are ORed into the caller's
 * flags, so earlier ones stay.
 */
#include "platform/software_x87/rounding.h"

namespace software_x87 {

Wide shiftRightSticky(Wide w, std::uint32_t count) {
  // Counts 0 and 64 stand apart because shifting a 64-bit word by 64 is undefined.
  if (count == 0)
    return w;
  if (count < 64) {
    const bool lost = (w.low << (64 - count)) != 0;
    return {w.high >> count, (w.high << (64 - count)) | (w.low >> count) | lost};
  }
  if (count == 64)
    return {0, w.high | (w.low != 0)};
  if (count < 128) {
    const bool lost = (w.high << (128 - count)) != 0 || w.low != 0;
    return {0, (w.high >> (count - 64)) | lost};
  }
  return {0, (w.high | w.low) != 0};
}

namespace {

// Whether rounding the value at full exponent range carries it up into the next binade.
bool carriesOut(const Format& format, Wide bits) {
  const Wide rounded = shiftRightSticky(bits, 64 - format.precision);
  const std::uint64_t ones = format.precision == 64 ? ~0ULL : (1ULL << format.precision) - 1;
  return rounded.high == ones && roundsUp(rounded);
}

}  // namespace

Rounded roundInto(const Format& format, std::int32_t exponent, Wide bits, std::uint16_t& raised) {
  // Tiny: below the least normal number after rounding with the exponent unbounded.
  // The bits below the format's, with those below a denormal's too: sticky shifts compose.
  bool tiny = false;
  std::uint32_t drop = 64 - format.precision;
  if (exponent < format.minExponent) {
    // In the 80-bit format, exponent 0 with `high` all ones and `low` at Half rounds to the least
    // normal number: inexact, but no underflow.
    tiny = !(exponent == format.minExponent - 1 && carriesOut(format, bits));
    drop += static_cast<std::uint32_t>(format.minExponent - exponent);
    exponent = format.minExponent;
  }
  bits = shiftRightSticky(bits, drop);
  const std::uint64_t leading = 1ULL << (format.precision - 1);
  std::uint64_t significand = bits.high;
  if (roundsUp(bits)) {
    ++significand;
    // At 64 bits the carry wraps to zero, and a shift by 64 would be undefined.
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
  // Tested after the carry, which can itself step past maxExponent.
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
  // A denormal comes back with exponent 1 but is encoded with 0; one rounded up to the integer bit
  // keeps 1.
  const bool normal = (r.significand & IntegerBit) != 0;
  return makeValue(negative, normal ? static_cast<std::uint16_t>(r.exponent) : 0, r.significand);
}

}  // namespace software_x87
