// FLD and FST of a 64-bit double.
#include "platform/software_x87/parts.h"

namespace software_x87 {

namespace {

constexpr std::uint64_t DoubleSignBit = 1ULL << 63;
constexpr std::uint64_t DoubleFractionMask = (1ULL << 52) - 1;
constexpr std::uint64_t DoubleQuietBit = 1ULL << 51;
constexpr std::uint32_t DoubleExponentSpecial = 0x7FF;
constexpr std::int32_t DoubleBias = 1023;
constexpr std::uint64_t DoubleIndefinite = 0xFFF8000000000000;

// The fields are ORed in unmasked, so the exponent must stay within 11 bits and the fraction
// within 52.
std::uint64_t doubleBits(bool negative, std::uint64_t exponent, std::uint64_t fraction) {
  return (negative ? DoubleSignBit : 0) | (exponent << 52) | fraction;
}

}  // namespace

// Each finite double fits exactly, its 53 significant bits going into 64 under a wider exponent
// range, so no step here rounds.
Value fromDoubleBits(std::uint64_t bits, std::uint16_t& raised) {
  const bool negative = (bits & DoubleSignBit) != 0;
  const std::uint32_t exponent = (bits >> 52) & DoubleExponentSpecial;
  const std::uint64_t fraction = bits & DoubleFractionMask;
  if (exponent == DoubleExponentSpecial) {
    if (fraction != 0 && (fraction & DoubleQuietBit) == 0)
      raised |= FpuInvalid;
    const std::uint64_t quiet = fraction != 0 ? QuietBit : 0;
    // The shift by 11 puts fraction bit 51 at bit 62, just under the integer bit; a NaN keeps its
    // payload, and an infinity its zero fraction.
    return makeValue(negative, ExponentSpecial, IntegerBit | quiet | (fraction << 11));
  }
  if (exponent != 0)
    return makeValue(negative, static_cast<std::uint16_t>(exponent - DoubleBias + ExponentBias),
                     IntegerBit | (fraction << 11));
  if (fraction == 0)
    return zero(negative);
  raised |= FpuDenormal;
  // Normalising takes the shift off the exponent: the smallest denormal, fraction 1, shifts by 63
  // and gets 16383 - 1023 - 52 + 63 - 63 + 1 = 15309, which stands for 2^-1074.
  const int shift = leadingZeros(fraction);
  return makeValue(negative,
                   static_cast<std::uint16_t>(ExponentBias - DoubleBias - 52 + 63 - shift + 1),
                   fraction << shift);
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
      // The payload loses its low 11 bits, which may leave nothing of it; the quiet bit set here
      // keeps the result a NaN rather than an infinity.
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
  // Bit 52 is the integer bit that a double leaves implicit: when it is clear, the result is a
  // denormal or zero and takes exponent field 0.
  const bool normal = (r.significand >> 52) != 0;
  const std::uint64_t exponent = normal ? r.exponent - ExponentBias + DoubleBias : 0;
  return doubleBits(negative, exponent, r.significand & DoubleFractionMask);
}

}  // namespace software_x87
