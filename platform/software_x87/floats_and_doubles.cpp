// FLD of a 32-bit float and a 64-bit double, FST of a double.
#include <bit>

#include "platform/software_x87/classification.h"
#include "platform/software_x87/rounding.h"

namespace software_x87 {

namespace {

// A binary interchange format that the x87 loads, and for the double stores: the widths of its
// fraction and exponent, and what follows from them.
struct Interchange {
  int fractionBits;
  int exponentBits;

  constexpr std::uint32_t exponentSpecial() const { return (1U << exponentBits) - 1; }
  constexpr std::int32_t bias() const { return static_cast<std::int32_t>(exponentSpecial() >> 1); }
  constexpr std::uint64_t fractionMask() const { return (1ULL << fractionBits) - 1; }
  constexpr std::uint64_t quietBit() const { return 1ULL << (fractionBits - 1); }
  // The fraction's shift below the 80-bit format's integer bit.
  constexpr int toTop() const { return 63 - fractionBits; }
  constexpr std::uint64_t bits(bool negative, std::uint64_t exponent,
                               std::uint64_t fraction) const {
    return static_cast<std::uint64_t>(negative) << (fractionBits + exponentBits) |
           exponent << fractionBits | fraction;
  }
};

constexpr Interchange Float{23, 8};
constexpr Interchange Double{52, 11};

// The double as a destination of rounding, its normal exponents in the 80-bit format's bias.
constexpr Format DoubleRounding{Double.fractionBits + 1, ExponentBias + 1 - Double.bias(),
                                ExponentBias + Double.bias()};

// Exact: every number of the format is an 80-bit one.
Value load(std::uint64_t bits, Interchange format, std::uint16_t& raised) {
  const bool negative = ((bits >> (format.fractionBits + format.exponentBits)) & 1) != 0;
  const std::uint32_t exponent = (bits >> format.fractionBits) & format.exponentSpecial();
  const std::uint64_t fraction = bits & format.fractionMask();
  if (exponent == format.exponentSpecial()) {
    if (fraction != 0 && (fraction & format.quietBit()) == 0)
      raised |= FpuInvalid;  // a signalling NaN, loaded quieted
    return makeValue(negative, ExponentSpecial,
                     IntegerBit | (fraction != 0 ? QuietBit : 0) | (fraction << format.toTop()));
  }
  if (exponent != 0)
    return makeValue(negative, static_cast<std::uint16_t>(exponent - format.bias() + ExponentBias),
                     IntegerBit | (fraction << format.toTop()));
  if (fraction == 0)
    return zero(negative);
  raised |= FpuDenormal;
  const int shift = std::countl_zero(fraction);
  return makeValue(
      negative,
      static_cast<std::uint16_t>(ExponentBias - format.bias() + 1 + format.toTop() - shift),
      fraction << shift);
}

// Any value, from the start: out of line, so that the common case needs no frame.
[[gnu::cold, gnu::noinline]] std::uint64_t toDoubleBitsAny(Value v, std::uint16_t& raised) {
  const Class c = classify(v);
  const bool negative = isNegative(v);
  switch (c) {
    case Class::Zero:
      return Double.bits(negative, 0, 0);
    case Class::Infinity:
      return Double.bits(negative, Double.exponentSpecial(), 0);
    case Class::Unsupported:  // the double's indefinite
      raised |= FpuInvalid;
      return Double.bits(true, Double.exponentSpecial(), Double.quietBit());
    case Class::SignallingNaN:
      raised |= FpuInvalid;
      [[fallthrough]];
    case Class::QuietNaN:
      return Double.bits(
          negative, Double.exponentSpecial(),
          Double.quietBit() | ((v.significand >> Double.toTop()) & Double.fractionMask()));
    case Class::Denormal:  // raises no denormal operand exception here
    case Class::Normal:
      break;
  }
  const Unpacked u = unpack(v);
  const Rounded r = roundInto(DoubleRounding, u.exponent, {u.significand, 0}, raised);
  if (r.overflow)
    return Double.bits(negative, Double.exponentSpecial(), 0);
  const bool normal = (r.significand >> Double.fractionBits) != 0;
  const std::uint64_t exponent = normal ? r.exponent - ExponentBias + Double.bias() : 0;
  return Double.bits(negative, exponent, r.significand & Double.fractionMask());
}

}  // namespace

Value fromFloatBits(std::uint32_t bits, std::uint16_t& raised) {
  return load(bits, Float, raised);
}

Value fromDoubleBits(std::uint64_t bits, std::uint16_t& raised) {
  return load(bits, Double, raised);
}

std::uint64_t toDoubleBits(Value v, std::uint16_t& raised) {
  // The common case, a normal number that stays one, or reaches at most the largest exponent
  // when rounding carries: 53 of the 64 bits, rounded to nearest, even on a tie, without a
  // branch (which half the operands would take). The carry of an all-ones fraction runs into
  // the exponent's field, as it must.
  const std::uint32_t doubleExponent = exponentOf(v) - ExponentBias + Double.bias();
  if ((v.significand & IntegerBit) == 0 || doubleExponent - 1 >= Double.exponentSpecial() - 2)
      [[unlikely]]
    return toDoubleBitsAny(v, raised);
  const std::uint64_t kept = v.significand >> Double.toTop();
  const std::uint64_t dropped = v.significand & ((1ULL << Double.toTop()) - 1);
  const std::uint64_t halfOrMore = dropped >> (Double.toTop() - 1);
  const std::uint64_t below = dropped & ((1ULL << (Double.toTop() - 1)) - 1);
  raised |= dropped != 0 ? FpuPrecision : 0;
  return Double.bits(isNegative(v), doubleExponent - 1, 0) + kept +
         (halfOrMore & ((below != 0) | kept));
}

}  // namespace software_x87
