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

// Both operands normal numbers: the common case, which needs no classification.
bool bothNormal(Value a, Value b) {
  const auto normal = [](Value v) {
    return static_cast<std::uint16_t>(exponentOf(v) - 1) < ExponentSpecial - 1 &&
           (v.significand & IntegerBit) != 0;
  };
  return normal(a) && normal(b);
}

// n1:n0 / d with n1 < d and d's top bit set: the quotient, which fits in 64 bits, and the
// remainder. A reciprocal r of about 2^127 / d from one 64-by-32-bit division, refined by one
// Newton step, gives the quotient within a few units from two products. Every step truncates, so
// neither the reciprocal nor the quotient ever exceeds its true value: adding the divisor's
// multiples back from the exact remainder until it is below d makes the quotient exact.
std::uint64_t divideWide(std::uint64_t n1, std::uint64_t n0, std::uint64_t d,
                         std::uint64_t& remainder) {
  // 2^95 over d's upper 32 bits plus one: within 2^-30 of 2^127 / d, below it, below 2^64.
  const std::uint64_t first = (~0ULL / ((d >> 32) + 1)) << 31;
  // r (1 + e) for e = 1 - d r / 2^127, which lies below 2^-30: the error becomes e^2. The
  // 2^127 - d r takes below 2^97, of which the bits below 2^33 cannot move r by a unit.
  const Wide product = multiplyWide(d, first);
  const std::uint64_t error =
      ((Half - product.high - (product.low != 0)) << 31) | (0 - product.low) >> 33;
  const std::uint64_t reciprocal = first + (multiplyWide(first, error).high >> 30);
  // n r / 2^127, with the bits of n0 r below 2^64 dropped.
  Wide estimate = multiplyWide(n1, reciprocal);
  const std::uint64_t low = estimate.low + multiplyWide(n0, reciprocal).high;
  estimate.high += low < estimate.low;
  std::uint64_t quotient = (estimate.high << 1) | (low >> 63);
  const Wide taken = multiplyWide(quotient, d);
  Wide rest{n1 - taken.high - (n0 < taken.low), n0 - taken.low};
  while (rest.high != 0 || rest.low >= d) {
    ++quotient;
    rest = {rest.high - (rest.low < d), rest.low - d};
  }
  remainder = rest.low;
  return quotient;
}

// Two normal numbers whose exponents differ by less than 64, the larger magnitude first: the
// larger's significand at 2^126 and the smaller's below it hold the exact sum or difference in
// 128 bits, the carry of a sum and every bit that a shift by up to 64 moves down. Gives false
// where the result is zero or has cancelled beyond 64 bits, which the general path takes.
bool sumOfNormals(Value larger, Value smaller, bool negative, bool subtracting,
                  std::uint16_t& raised, Value& result) {
  const std::uint32_t distance = exponentOf(larger) - exponentOf(smaller);
  if (distance >= 64)
    return false;
  const Wide x{larger.significand >> 1, larger.significand << 63};
  const Wide y{
      smaller.significand >> 1 >> distance,
      (smaller.significand << 63 >> distance) | (smaller.significand >> 1 << 1 << (63 - distance))};
  Wide r = subtracting ? Wide{x.high - y.high - (x.low < y.low), x.low - y.low}
                       : Wide{x.high + y.high + (x.low + y.low < x.low), x.low + y.low};
  if (r.high == 0)
    return false;
  const int shift = std::countl_zero(r.high);
  r = {(r.high << shift) | (r.low >> 1 >> (63 - shift)), r.low << shift};
  result = roundToExtended(negative, exponentOf(larger) + 1 - shift, r, raised);
  return true;
}

Value addSigned(Value a, Value b, bool negateB, std::uint16_t& raised) {
  const bool bNegative = isNegative(b) != negateB;
  if (bothNormal(a, b)) [[likely]] {
    // By magnitude: the exponent, then the significand.
    const bool swap = exponentOf(b) > exponentOf(a) ||
                      (exponentOf(b) == exponentOf(a) && b.significand > a.significand);
    Value result;
    if (sumOfNormals(swap ? b : a, swap ? a : b, swap ? bNegative : isNegative(a),
                     isNegative(a) != bNegative, raised, result))
      return result;
  }
  const Class ca = classify(a), cb = classify(b);
  if (isNaNOrUnsupported(ca) || isNaNOrUnsupported(cb))
    return nanResult(a, ca, b, cb, raised);
  const bool aNegative = isNegative(a);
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

// The product of two significands, normalised: at most one place to shift.
Value product(bool negative, std::int32_t exponent, std::uint64_t a, std::uint64_t b,
              std::uint16_t& raised) {
  Wide bits = multiplyWide(a, b);
  const int shift = 1 - static_cast<int>(bits.high >> 63);
  bits = {(bits.high << shift) | (bits.low >> 63 >> (1 - shift)), bits.low << shift};
  return roundToExtended(negative, exponent + 1 - shift, bits, raised);
}

// The quotient of two significands at a dividend's exponent: 64 bits from a dividend shifted
// so that the quotient's top bit is set, and what the remainder makes of the bits below it.
Value quotient(bool negative, std::int32_t exponent, std::uint64_t a, std::uint64_t b,
               std::uint16_t& raised) {
  const bool smaller = a < b;
  std::uint64_t remainder;
  const std::uint64_t bits = divideWide(a >> (1 - smaller), a << 63 << smaller, b, remainder);
  // What the remainder makes of the bits below the quotient: zero, below, at or above half.
  const std::uint64_t rest = b - remainder;
  const std::uint64_t below = remainder == 0      ? 0
                              : remainder < rest  ? 1
                              : remainder == rest ? Half
                                                  : Half | 1;
  return roundToExtended(negative, exponent - smaller, {bits, below}, raised);
}

}  // namespace

Value add(Value a, Value b, std::uint16_t& raised) {
  return addSigned(a, b, false, raised);
}

Value subtract(Value a, Value b, std::uint16_t& raised) {
  return addSigned(a, b, true, raised);
}

Value multiply(Value a, Value b, std::uint16_t& raised) {
  const bool negative = isNegative(a) != isNegative(b);
  if (bothNormal(a, b)) [[likely]]
    return product(negative, exponentOf(a) + exponentOf(b) - ExponentBias, a.significand,
                   b.significand, raised);
  const Class ca = classify(a), cb = classify(b);
  if (isNaNOrUnsupported(ca) || isNaNOrUnsupported(cb))
    return nanResult(a, ca, b, cb, raised);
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
  return product(negative, ua.exponent + ub.exponent - ExponentBias, ua.significand, ub.significand,
                 raised);
}

Value divide(Value a, Value b, std::uint16_t& raised) {
  const bool negative = isNegative(a) != isNegative(b);
  if (bothNormal(a, b)) [[likely]]
    return quotient(negative, exponentOf(a) - exponentOf(b) + ExponentBias, a.significand,
                    b.significand, raised);
  const Class ca = classify(a), cb = classify(b);
  if (isNaNOrUnsupported(ca) || isNaNOrUnsupported(cb))
    return nanResult(a, ca, b, cb, raised);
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
  return quotient(negative, ua.exponent - ub.exponent + ExponentBias, ua.significand,
                  ub.significand, raised);
}

}  // namespace software_x87
