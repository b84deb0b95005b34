// FADD, FSUB, FMUL and FDIV: the operands' classes decide the special results; finite operands
// give an exact or sticky 128-bit result that is rounded once.
#include "platform/software_x87/parts.h"

namespace software_x87 {

namespace {

// A denormal or pseudo-denormal operand raises the denormal operand exception whenever the
// operation goes ahead, beside a zero or an infinity too; an invalid operation or a division by
// zero raises it not.
void noteDenormals(Class ca, Class cb, std::uint16_t& raised) {
  if (ca == Class::Denormal || cb == Class::Denormal)
    raised |= FpuDenormal;
}

// |a| + |b| or |a| - |b| of finite non-zero operands, a's exponent not below b's, with the sign
// of a.
Value sumOfMagnitudes(Unpacked a, Unpacked b, bool subtracting, std::uint16_t& raised) {
  const Wide bShifted =
      shiftRightSticky({b.significand, 0}, static_cast<std::uint32_t>(a.exponent - b.exponent));
  if (!subtracting) {
    const std::uint64_t sum = a.significand + bShifted.high;
    if (sum >= a.significand)
      return roundToExtended(a.negative, a.exponent, {sum, bShifted.low}, raised);
    Wide carried = shiftRightSticky({sum, bShifted.low}, 1);
    carried.high |= IntegerBit;
    return roundToExtended(a.negative, a.exponent + 1, carried, raised);
  }
  bool negative = a.negative;
  Wide larger{a.significand, 0}, smaller = bShifted;
  if (smaller.high > larger.high) {  // equal exponents only
    larger = smaller;
    smaller = {a.significand, 0};
    negative = !negative;
  }
  Wide difference{larger.high - smaller.high - (larger.low < smaller.low),
                  larger.low - smaller.low};
  if (difference.high == 0 && difference.low == 0)
    return zero(false);  // x - x is +0 when rounding to nearest
  int shift = difference.high != 0 ? std::countl_zero(difference.high)
                                   : 64 + std::countl_zero(difference.low);
  if (shift >= 64) {
    difference = {difference.low << (shift - 64), 0};
  } else if (shift > 0) {
    difference = {(difference.high << shift) | (difference.low >> (64 - shift)),
                  difference.low << shift};
  }
  return roundToExtended(negative, a.exponent - shift, difference, raised);
}

Value addSigned(Value a, Value b, bool negateB, std::uint16_t& raised) {
  const Class ca = classify(a), cb = classify(b);
  if (isNaNOrUnsupported(ca) || isNaNOrUnsupported(cb))
    return nanResult(a, ca, b, cb, raised);
  const bool aNegative = isNegative(a), bNegative = isNegative(b) != negateB;
  if (ca == Class::Infinity || cb == Class::Infinity) {
    if (ca == Class::Infinity && cb == Class::Infinity && aNegative != bNegative) {
      raised |= FpuInvalid;
      return RealIndefinite;
    }
    noteDenormals(ca, cb, raised);
    return infinity(ca == Class::Infinity ? aNegative : bNegative);
  }
  noteDenormals(ca, cb, raised);
  if (cb == Class::Zero) {
    if (ca == Class::Zero)
      return zero(aNegative && bNegative);
    const Unpacked ua = unpack(a);
    return roundToExtended(aNegative, ua.exponent, {ua.significand, 0}, raised);
  }
  Unpacked ub = unpack(b);
  ub.negative = bNegative;
  if (ca == Class::Zero)
    return roundToExtended(bNegative, ub.exponent, {ub.significand, 0}, raised);
  const Unpacked ua = unpack(a);
  const bool subtracting = aNegative != bNegative;
  return ua.exponent >= ub.exponent ? sumOfMagnitudes(ua, ub, subtracting, raised)
                                    : sumOfMagnitudes(ub, ua, subtracting, raised);
}

// u1:u0 / v with u1 < v and v's top bit set: the quotient fits in 64 bits. Long division in
// 32-bit digits, each estimated from the divisor's upper digit and corrected at most twice.
std::uint64_t divideWide(std::uint64_t u1, std::uint64_t u0, std::uint64_t v,
                         std::uint64_t& remainder) {
  const std::uint64_t Base = 1ULL << 32;
  const std::uint64_t v1 = v >> 32, v0 = v & 0xFFFFFFFF;
  const std::uint64_t u0High = u0 >> 32, u0Low = u0 & 0xFFFFFFFF;

  std::uint64_t q1 = u1 / v1, rest = u1 - q1 * v1;
  while (q1 >= Base || q1 * v0 > ((rest << 32) | u0High)) {
    --q1;
    rest += v1;
    if (rest >= Base)
      break;
  }
  const std::uint64_t partial = ((u1 << 32) | u0High) - q1 * v;

  std::uint64_t q0 = partial / v1;
  rest = partial - q0 * v1;
  while (q0 >= Base || q0 * v0 > ((rest << 32) | u0Low)) {
    --q0;
    rest += v1;
    if (rest >= Base)
      break;
  }
  remainder = ((partial << 32) | u0Low) - q0 * v;
  return (q1 << 32) | q0;
}

}  // namespace

Value add(Value a, Value b, std::uint16_t& raised) {
  return addSigned(a, b, false, raised);
}

Value subtract(Value a, Value b, std::uint16_t& raised) {
  return addSigned(a, b, true, raised);
}

Value multiply(Value a, Value b, std::uint16_t& raised) {
  const Class ca = classify(a), cb = classify(b);
  if (isNaNOrUnsupported(ca) || isNaNOrUnsupported(cb))
    return nanResult(a, ca, b, cb, raised);
  const bool negative = isNegative(a) != isNegative(b);
  if ((ca == Class::Infinity && cb == Class::Zero) ||
      (ca == Class::Zero && cb == Class::Infinity)) {
    raised |= FpuInvalid;
    return RealIndefinite;
  }
  noteDenormals(ca, cb, raised);
  if (ca == Class::Infinity || cb == Class::Infinity)
    return infinity(negative);
  if (ca == Class::Zero || cb == Class::Zero)
    return zero(negative);
  const Unpacked ua = unpack(a), ub = unpack(b);
  Wide product = multiplyWide(ua.significand, ub.significand);
  std::int32_t exponent = ua.exponent + ub.exponent - ExponentBias + 1;
  if ((product.high & IntegerBit) == 0) {
    product = {(product.high << 1) | (product.low >> 63), product.low << 1};
    --exponent;
  }
  return roundToExtended(negative, exponent, product, raised);
}

Value divide(Value a, Value b, std::uint16_t& raised) {
  const Class ca = classify(a), cb = classify(b);
  if (isNaNOrUnsupported(ca) || isNaNOrUnsupported(cb))
    return nanResult(a, ca, b, cb, raised);
  const bool negative = isNegative(a) != isNegative(b);
  if ((ca == Class::Infinity && cb == Class::Infinity) ||
      (ca == Class::Zero && cb == Class::Zero)) {
    raised |= FpuInvalid;
    return RealIndefinite;
  }
  if (cb == Class::Zero && ca != Class::Infinity) {  // no denormal operand exception either
    raised |= FpuZeroDivide;
    return infinity(negative);
  }
  noteDenormals(ca, cb, raised);
  if (ca == Class::Infinity || cb == Class::Zero)
    return infinity(negative);
  if (ca == Class::Zero || cb == Class::Infinity)
    return zero(negative);
  const Unpacked ua = unpack(a), ub = unpack(b);
  // The dividend as a 128-bit number that makes the quotient a 64-bit one with its top bit set.
  std::int32_t exponent = ua.exponent - ub.exponent + ExponentBias;
  Wide dividend{ua.significand >> 1, ua.significand << 63};
  if (ua.significand < ub.significand) {
    dividend = {ua.significand, 0};
    --exponent;
  }
  std::uint64_t remainder;
  const std::uint64_t quotient = divideWide(dividend.high, dividend.low, ub.significand, remainder);
  // What the remainder makes of the bits below the quotient: zero, below, at or above half.
  const std::uint64_t rest = ub.significand - remainder;
  const std::uint64_t below = remainder == 0      ? 0
                              : remainder < rest  ? 1
                              : remainder == rest ? Half
                                                  : Half | 1;
  return roundToExtended(negative, exponent, {quotient, below}, raised);
}

}  // namespace software_x87
