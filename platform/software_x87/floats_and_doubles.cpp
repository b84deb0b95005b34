// FLD of a 32-bit float and a 64-bit double, FST of a double.
#include "platform/software_x87/parts.h"

namespace software_x87 {

namespace {

constexpr std::uint64_t DoubleSignBit = 1ULL << 63;
constexpr std::uint64_t DoubleFractionMask = (1ULL << 52) - 1;
constexpr std::uint64_t DoubleQuietBit = 1ULL << 51;
constexpr std::uint32_t DoubleExponentSpecial = 0x7FF;
constexpr std::int32_t DoubleBias = 1023;
constexpr std::uint64_t DoubleIndefinite = 0xFFF8000000000000;

std::uint64_t doubleBits(bool negative, std::uint64_t exponent, std::uint64_t fraction) {
  return (negative ? DoubleSignBit : 0) | (exponent << 52) | fraction;
}

// A binary interchange format that the x87 loads: the widths of its fraction and exponent.
struct Interchange {
  int fractionBits;
  int exponentBits;
};

// Exact: every number of the format is an 80-bit one.
Value load(std::uint64_t bits, Interchange format, std::uint16_t& raised) {
  const std::uint32_t special = (1U << format.exponentBits) - 1;
  const std::int32_t bias = static_cast<std::int32_t>(special >> 1);
  const bool negative = ((bits >> (format.fractionBits + format.exponentBits)) & 1) != 0;
  const std::uint32_t exponent = (bits >> format.fractionBits) & special;
  const std::uint64_t fraction = bits & ((1ULL << format.fractionBits) - 1);
  const int toTop = 63 - format.fractionBits;  // the fraction's shift below the integer bit
  if (exponent == special) {
    const bool quiet = (fraction >> (format.fractionBits - 1)) != 0;
    if (fraction != 0 && !quiet)
      raised |= FpuInvalid;  // a signalling NaN, loaded quieted
    return makeValue(negative, ExponentSpecial,
                     IntegerBit | (fraction != 0 ? QuietBit : 0) | (fraction << toTop));
  }
  if (exponent != 0)
    return makeValue(negative, static_cast<std::uint16_t>(exponent - bias + ExponentBias),
                     IntegerBit | (fraction << toTop));
  if (fraction == 0)
    return zero(negative);
  raised |= FpuDenormal;
  const int shift = leadingZeros(fraction);
  return makeValue(negative, static_cast<std::uint16_t>(ExponentBias - bias + 1 + toTop - shift),
                   fraction << shift);
}

}  // namespace

Value fromFloatBits(std::uint32_t bits, std::uint16_t& raised) {
  return load(bits, {23, 8}, raised);
}

Value fromDoubleBits(std::uint64_t bits, std::uint16_t& raised) {
  return load(bits, {52, 11}, raised);
}

std::uint64_t toDoubleBits(Value v, std::uint16_t& raised) {
  const Class c = classify(v);
  const bool negative = isNegative(v);
  switch (c) {
    case Class::Zero:
      return doubleBits(negative, 0, 0);
    case Class::Infinity:
      return doubleBits(negative, DoubleExponentSpecial, 0);
    case Class::Unsupported:
      raised |= FpuInvalid;
      return DoubleIndefinite;
    case Class::SignallingNaN:
      raised |= FpuInvalid;
      [[fallthrough]];
    case Class::QuietNaN:
      return doubleBits(negative, DoubleExponentSpecial,
                        DoubleQuietBit | ((v.significand >> 11) & DoubleFractionMask));
    case Class::Denormal:  // raises no denormal operand exception here
    case Class::Normal:
      break;
  }
  const Unpacked u = unpack(v);
  const Rounded r = roundInto(Double, u.exponent, {u.significand, 0}, raised);
  if (r.overflow)
    return doubleBits(negative, DoubleExponentSpecial, 0);
  const bool normal = (r.significand >> 52) != 0;
  const std::uint64_t exponent = normal ? r.exponent - ExponentBias + DoubleBias : 0;
  return doubleBits(negative, exponent, r.significand & DoubleFractionMask);
}

}  // namespace software_x87
