/*
 * Sorts an encoding by exponent first, then integer bit, then fraction, and gives finite non-zero
 * values a significand with its top bit set.
 */
#include "platform/software_x87/classification.h"

#include <bit>

namespace software_x87 {

Class classify(Value v) {
  const std::uint16_t exponent = exponentOf(v);
  const bool integerBit = (v.significand & IntegerBit) != 0;
  if (exponent == 0)
    return v.significand == 0 ? Class::Zero : Class::Denormal;
  if (!integerBit)
    return Class::Unsupported;
  if (exponent != ExponentSpecial)
    return Class::Normal;
  if ((v.significand << 1) == 0)
    return Class::Infinity;
  return (v.significand & QuietBit) != 0 ? Class::QuietNaN : Class::SignallingNaN;
}

Unpacked unpack(Value v) {
  const std::int32_t exponent = exponentOf(v);
  if (exponent != 0)
    return {isNegative(v), exponent, v.significand};
  const int shift = std::countl_zero(v.significand);
  // Exponent 0 weighs as exponent 1, so a significand of 1 shifts by 63 to exponent -62; zero must
  // not come here.
  return {isNegative(v), 1 - shift, v.significand << shift};
}

}  // namespace software_x87
