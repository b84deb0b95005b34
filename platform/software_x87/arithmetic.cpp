// FADD, FSUB, FMUL and FDIV: the operands' classes decide the special results; finite operands
// give an exact or sticky 128-bit result that is rounded once.
#include <bit>

#include "platform/software_x87/classification.h"
#include "platform/software_x87/common_cases.h"
#include "platform/software_x87/nan_results.h"
#include "platform/software_x87/rounding.h"
#include "platform/software_x87/wide.h"
#include "processor/wide_division.h"

namespace software_x87 {

namespace {

// A denormal or pseudo-denormal operand raises the denormal operand exception whenever the
// operation goes ahead, beside a zero or an infinity too; an invalid operation or a division by
// zero raises it not.
void noteDenormals(Class ca, Class cb, std::uint16_t& raised) {
  if (ca == Class::Denormal || cb == Class::Denormal)
    raised |= FpuDenormal;
}

}  // namespace

Value sumOfFinite(Unpacked a, Unpacked b, std::uint16_t& raised) {
  // The larger magnitude first: the exponent, then the significand. Which operand it is, and
  // whether the magnitudes add or subtract, are a coin toss on the operands of a calculation:
  // chosen without a branch, which would be mispredicted half the time: with masks, which a
  // compiler does not turn into one, as it does a choice between two values.
  const std::int64_t apart = static_cast<std::int64_t>(a.exponent) - b.exponent;
  const bool swap = apart - (a.significand < b.significand) < 0;
  const std::uint64_t pick = 0 - static_cast<std::uint64_t>(swap);
  const bool negative = a.negative != (swap & (a.negative != b.negative));
  const auto exponent = static_cast<std::int32_t>(
      a.exponent ^ ((a.exponent ^ b.exponent) & static_cast<std::int32_t>(pick)));
  const std::uint64_t larger = a.significand ^ ((a.significand ^ b.significand) & pick);
  const std::uint64_t smaller = a.significand ^ b.significand ^ larger;
  const auto distance =
      static_cast<std::uint32_t>((static_cast<std::uint64_t>(apart) ^ pick) - pick);
  // The larger's significand at 2^126 and the smaller's below it: exact up to a distance of 63;
  // beyond it the bits shifted out are ORed into the lowest, far below the rounding's half.
  const Wide x{larger >> 1, larger << 63};
  const std::uint32_t beyond = distance - 63;
  const Wide y = distance < 64 ? Wide{smaller >> 1 >> distance, smaller << (63 - distance)}
                 : beyond < 64 ? Wide{0, (smaller >> beyond) | ((smaller << (64 - beyond)) != 0)}
                               : Wide{0, 1};
  // x + y, or x - y as x + ~y + 1.
  const std::uint64_t flip = 0 - static_cast<std::uint64_t>(a.negative != b.negative);
  const std::uint64_t low = x.low + (y.low ^ flip);
  const std::uint64_t lowPlusOne = low + (flip & 1);
  Wide r{x.high + (y.high ^ flip) + (low < x.low) + (lowPlusOne < low), lowPlusOne};
  std::int32_t top = exponent + 1;
  if (r.high == 0) [[unlikely]] {  // cancelled beyond 64 bits, exactly: a distance of 1 at most
    if (r.low == 0)
      return zero(false);  // x - x is +0 when rounding to nearest
    r = {r.low, 0};
    top -= 64;
  }
  const int shift = std::countl_zero(r.high);
  r = {(r.high << shift) | (r.low >> 1 >> (63 - shift)), r.low << shift};
  return roundToExtended(negative, top - shift, r, raised);
}

// Normalised: at most one place to shift.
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
  // What the remainder makes of the bits below the quotient: zero, below, at or above half
  // (0, 1, Half, Half | 1), without a branch: the remainder is anywhere below b.
  const std::uint64_t rest = b - remainder;
  const std::uint64_t below = static_cast<std::uint64_t>(remainder >= rest) << 63 |
                              ((remainder != 0) & (remainder != rest));
  return roundToExtended(negative, exponent - smaller, {bits, below}, raised);
}

Value addAny(Value a, Value b, bool negateB, std::uint16_t& raised) {
  const bool bNegative = isNegative(b) != negateB;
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
    return roundToExtendedAnywhere(aNegative, ua.exponent, {ua.significand, 0}, raised);
  }
  Unpacked ub = unpack(b);
  ub.negative = bNegative;
  if (ca == Class::Zero)
    return roundToExtendedAnywhere(bNegative, ub.exponent, {ub.significand, 0}, raised);
  const Unpacked ua = unpack(a);
  return sumOfFinite(ua, ub, raised);
}

Value multiplyOrDivideAny(Value a, Value b, bool dividing, std::uint16_t& raised) {
  const Class ca = classify(a), cb = classify(b);
  if (isNaNOrUnsupported(ca) || isNaNOrUnsupported(cb))
    return nanResult(a, ca, b, cb, raised);
  const bool negative = isNegative(a) != isNegative(b);
  // A zero divisor makes the quotient grow as an infinite factor makes the product, and an
  // infinite one shrink it as a zero factor does.
  Class factor = cb;
  if (dividing && (cb == Class::Zero || cb == Class::Infinity))
    factor = cb == Class::Zero ? Class::Infinity : Class::Zero;
  if ((ca == Class::Infinity && factor == Class::Zero) ||
      (ca == Class::Zero && factor == Class::Infinity)) {
    raised |= FpuInvalid;
    return RealIndefinite;
  }
  if (dividing && cb == Class::Zero && ca != Class::Infinity) {  // no denormal operand either
    raised |= FpuZeroDivide;
    return infinity(negative);
  }
  noteDenormals(ca, cb, raised);
  if (ca == Class::Infinity || factor == Class::Infinity)
    return infinity(negative);
  if (ca == Class::Zero || factor == Class::Zero)
    return zero(negative);
  const Unpacked ua = unpack(a), ub = unpack(b);
  return dividing ? quotient(negative, ua.exponent - ub.exponent + ExponentBias, ua.significand,
                             ub.significand, raised)
                  : product(negative, ua.exponent + ub.exponent - ExponentBias, ua.significand,
                            ub.significand, raised);
}

Value add(Value a, Value b, std::uint16_t& raised) {
  Value result;
  return sumOfOrdinary(a, b, false, raised, result) ? result : addAny(a, b, false, raised);
}

Value subtract(Value a, Value b, std::uint16_t& raised) {
  Value result;
  return sumOfOrdinary(a, b, true, raised, result) ? result : addAny(a, b, true, raised);
}

Value multiply(Value a, Value b, std::uint16_t& raised) {
  Value result;
  return productOfOrdinary(a, b, raised, result) ? result
                                                 : multiplyOrDivideAny(a, b, false, raised);
}

Value divide(Value a, Value b, std::uint16_t& raised) {
  Value result;
  return quotientOfNormals(a, b, raised, result) ? result : multiplyOrDivideAny(a, b, true, raised);
}

}  // namespace software_x87
