// The common case of the arithmetic, inline, for the routines that run it: the unit's operations
// and the Real80 operators, which so make no call for the classification of their operands. The
// common case is ordinary operands, normal numbers and zeros (a result that may leave the normal
// range still rounds right: roundToExtended takes it off its own common path). Its longer parts
// (the sum, the product, the quotient) are out of line, shared with the general routines, which
// take every other operand, compute from the start, and are cold, compiled for size.
#pragma once

#include "platform/software_x87/classification.h"

namespace software_x87 {

// Normal: an exponent neither zero nor all ones, and the integer bit set.
inline bool isNormal(Value v) {
  return static_cast<std::uint16_t>(exponentOf(v) - 1) < ExponentSpecial - 1 &&
         (v.significand & IntegerBit) != 0;
}

// FADD and FSUB (negateB) of any operands.
[[gnu::cold]] Value addAny(Value a, Value b, bool negateB, std::uint16_t& raised);
// FMUL and FDIV (dividing) of any operands.
[[gnu::cold]] Value multiplyOrDivideAny(Value a, Value b, bool dividing, std::uint16_t& raised);

// FCOM, and FUCOM (quiet), of any operands: the comparison operators' one routine, which
// takes two ordinary operands on a short path of its own.
Relation compareWith(Value a, Value b, bool quiet, std::uint16_t& raised);

// The quotient of two significands (integer bits set), at the exponent of their quotient when
// the dividend's is not the smaller.
Value quotient(bool negative, std::int32_t exponent, std::uint64_t a, std::uint64_t b,
               std::uint16_t& raised);

// Ordinary: a normal number or a zero, of which the common cases are made; a zero's
// significand is 0, a normal number's not.
inline bool isOrdinary(Value v) {
  return isNormal(v) || (exponentOf(v) | v.significand) == 0;
}

// a + b of finite non-zero operands, their signs as given.
Value sumOfFinite(Unpacked a, Unpacked b, std::uint16_t& raised);

// a + b, or a - b (negateB), of ordinary operands; gives false for others.
inline bool sumOfOrdinary(Value a, Value b, bool negateB, std::uint16_t& raised, Value& result) {
  if (!isOrdinary(a) || !isOrdinary(b))
    return false;
  const bool bNegative = isNegative(b) != negateB;
  if (b.significand == 0 || a.significand == 0) {  // exact; two zeros are -0 if both are
    result = b.significand != 0   ? makeValue(bNegative, exponentOf(b), b.significand)
             : a.significand != 0 ? a
                                  : zero(isNegative(a) && bNegative);
    return true;
  }
  result = sumOfFinite({isNegative(a), exponentOf(a), a.significand},
                       {bNegative, exponentOf(b), b.significand}, raised);
  return true;
}

// The product of two significands (integer bits set), at the sum of their exponents. Out of
// line: the common case's and the general routine's.
Value product(bool negative, std::int32_t exponent, std::uint64_t a, std::uint64_t b,
              std::uint16_t& raised);

// a * b of ordinary operands: a zero factor gives a zero, exactly.
inline bool productOfOrdinary(Value a, Value b, std::uint16_t& raised, Value& result) {
  if (!isOrdinary(a) || !isOrdinary(b))
    return false;
  const bool negative = isNegative(a) != isNegative(b);
  result = a.significand == 0 || b.significand == 0
               ? zero(negative)
               : product(negative, exponentOf(a) + exponentOf(b) - ExponentBias, a.significand,
                         b.significand, raised);
  return true;
}

// a / b of two normal numbers.
inline bool quotientOfNormals(Value a, Value b, std::uint16_t& raised, Value& result) {
  if (!isNormal(a) || !isNormal(b))
    return false;
  result = quotient(isNegative(a) != isNegative(b), exponentOf(a) - exponentOf(b) + ExponentBias,
                    a.significand, b.significand, raised);
  return true;
}

}  // namespace software_x87
