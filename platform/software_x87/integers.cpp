// FILD, FISTP, FISTTP and FRNDINT: between the 80-bit format and integers.
#include "platform/software_x87/classification.h"
#include "platform/software_x87/nan_results.h"
#include "platform/software_x87/rounding.h"
#include "platform/software_x87/wide.h"

namespace software_x87 {

namespace {

// The integer part of |u| in `high` (when it fits in 64 bits) and the fraction in `low`;
// `tooLarge` when |u| >= 2^64.
struct Split {
  Wide bits;
  bool tooLarge;
};

Split split(const Unpacked& u) {
  const std::int32_t fractionBits = ExponentBias + 63 - u.exponent;
  if (fractionBits < 0)
    return {{0, 0}, true};
  return {shiftRightSticky({u.significand, 0}, static_cast<std::uint32_t>(fractionBits)), false};
}

// The integer part rounded, raising the precision exception when a fraction was dropped. It
// cannot wrap: a value with a fraction is below 2^63.
std::uint64_t roundedMagnitude(Wide bits, Rounding rounding, std::uint16_t& raised) {
  if (bits.low == 0)
    return bits.high;
  raised |= FpuPrecision;
  return bits.high + (rounding == Rounding::ToNearest && roundsUp(bits));
}

template <typename Integer>
Integer toInteger(Value v, Rounding rounding, std::uint16_t& raised) {
  constexpr Integer Indefinite = static_cast<Integer>(1ULL << (sizeof(Integer) * 8 - 1));
  constexpr std::uint64_t PositiveLimit = (1ULL << (sizeof(Integer) * 8 - 1)) - 1;
  const Class c = classify(v);
  if (c == Class::Zero)
    return 0;
  if (!isFinite(c)) {
    raised |= FpuInvalid;
    return Indefinite;
  }
  const Unpacked u = unpack(v);  // a denormal raises no denormal operand exception here
  const Split parts = split(u);
  std::uint16_t roundingRaised = 0;
  const std::uint64_t magnitude =
      parts.tooLarge ? 0 : roundedMagnitude(parts.bits, rounding, roundingRaised);
  if (parts.tooLarge || magnitude > PositiveLimit + u.negative) {
    raised |= FpuInvalid;  // alone: a dropped fraction raises no precision exception then
    return Indefinite;
  }
  raised |= roundingRaised;
  return static_cast<Integer>(u.negative ? 0 - magnitude : magnitude);
}

}  // namespace

std::int32_t toInt32(Value v, Rounding rounding, std::uint16_t& raised) {
  return toInteger<std::int32_t>(v, rounding, raised);
}

std::int64_t toInt64(Value v, Rounding rounding, std::uint16_t& raised) {
  return toInteger<std::int64_t>(v, rounding, raised);
}

Value roundToInteger(Value v, Rounding rounding, std::uint16_t& raised) {
  const Class c = classify(v);
  if (isNaNOrUnsupported(c))
    return nanResult(v, c, v, c, raised);  // the one NaN, as the larger of two alike
  if (!isFinite(c))
    return v;
  if (c == Class::Denormal)
    raised |= FpuDenormal;
  const Unpacked u = unpack(v);
  const Split parts = split(u);
  if (parts.tooLarge || parts.bits.low == 0)  // a normal number, whole already
    return v;
  return wholeNumber(u.negative, roundedMagnitude(parts.bits, rounding, raised));
}

}  // namespace software_x87
