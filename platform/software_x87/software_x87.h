// The x87's 80-bit arithmetic in software, for processors without an x87: each operation gives,
// bit for bit, what the x87 gives under a control word with precision control at 64 bits and
// rounding to nearest, and raises the exceptions that the x87 raises. Integer arithmetic only,
// so that it computes the same on every processor.
//
// Every operation ORs the exceptions it raised into `raised`, as the x87 sets its status word
// flags (FpuInvalid ... FpuPrecision), and returns the result that the x87 gives when those
// exceptions are masked. Whether one of them is a fault instead is the caller's decision, from
// the control word (unmaskedExceptions).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/x87_format.h"

namespace software_x87 {

// The x87's ten bytes as they lie in memory: the 64-bit significand with its explicit integer
// bit (bit 63), then the sign bit above the 15-bit exponent.
struct Value {
  std::uint64_t significand;
  std::uint16_t signExponent;
  bool operator==(const Value&) const = default;
};
static_assert(offsetof(Value, signExponent) == 8);

// The format's fields (platform/x87_format.h), by the names that the unit's code uses.
inline constexpr std::int32_t ExponentBias = Real80Fields::ExponentBias;
inline constexpr std::uint16_t ExponentSpecial = Real80Fields::ExponentSpecial;
inline constexpr std::uint64_t IntegerBit = Real80Fields::IntegerBit;
inline constexpr std::uint64_t QuietBit = Real80Fields::QuietBit;
inline constexpr std::uint16_t SignBit = Real80Fields::SignBit;

inline constexpr Value makeValue(bool negative, std::uint16_t exponent, std::uint64_t significand) {
  return {significand, static_cast<std::uint16_t>((negative ? SignBit : 0) | exponent)};
}
inline constexpr bool isNegative(Value v) {
  return (v.signExponent & SignBit) != 0;
}
inline constexpr std::uint16_t exponentOf(Value v) {
  return v.signExponent & ~SignBit;
}
// The zero and the infinity of the sign given.
inline Value zero(bool negative) {
  return makeValue(negative, 0, 0);
}
inline Value infinity(bool negative) {
  return makeValue(negative, ExponentSpecial, IntegerBit);
}

// What a comparison finds: the condition codes of FCOM and FUCOM.
enum class Relation { Less, Equal, Greater, Unordered };

// The rounding control of the operations that round to an integer.
enum class Rounding { ToNearest, TowardZero };

Value add(Value a, Value b, std::uint16_t& raised);       // FADD
Value subtract(Value a, Value b, std::uint16_t& raised);  // FSUB: a - b
Value multiply(Value a, Value b, std::uint16_t& raised);  // FMUL
Value divide(Value a, Value b, std::uint16_t& raised);    // FDIV: a / b

// FCHS and FABS: the sign bit alone, of any encoding, raising nothing.
inline constexpr Value negate(Value v) {
  return {v.significand, static_cast<std::uint16_t>(v.signExponent ^ SignBit)};
}
inline constexpr Value absolute(Value v) {
  return {v.significand, static_cast<std::uint16_t>(v.signExponent & ~SignBit)};
}

// FCOM: a NaN of either kind is an invalid operation. FUCOM: only a signalling one.
Relation compare(Value a, Value b, std::uint16_t& raised);
Relation compareQuiet(Value a, Value b, std::uint16_t& raised);

// A whole number of at most 64 bits, exactly.
inline constexpr Value wholeNumber(bool negative, std::uint64_t magnitude) {
  if (magnitude == 0)
    return makeValue(negative, 0, 0);
  const int shift = std::countl_zero(magnitude);
  return makeValue(negative, static_cast<std::uint16_t>(ExponentBias + 63 - shift),
                   magnitude << shift);
}

// FILD: exact, raises nothing.
inline constexpr Value fromInt64(std::int64_t n) {
  const std::uint64_t bits = static_cast<std::uint64_t>(n);
  return wholeNumber(n < 0, n < 0 ? 0 - bits : bits);
}
inline constexpr Value fromInt32(std::int32_t n) {
  return fromInt64(n);
}

// FISTP (rounding as the control word says) and FISTTP (toward zero): a NaN, an infinity, an
// unsupported encoding or a value out of range is an invalid operation and gives the integer
// indefinite, the most negative integer.
std::int32_t toInt32(Value v, Rounding rounding, std::uint16_t& raised);
std::int64_t toInt64(Value v, Rounding rounding, std::uint16_t& raised);

// FLD of a 32-bit float and FLD and FST of a 64-bit double, given as their bits: the loads are
// exact; the store rounds to 53 bits and the double's exponent range.
Value fromFloatBits(std::uint32_t bits, std::uint16_t& raised);
Value fromDoubleBits(std::uint64_t bits, std::uint16_t& raised);
std::uint64_t toDoubleBits(Value v, std::uint16_t& raised);

// FRNDINT.
Value roundToInteger(Value v, Rounding rounding, std::uint16_t& raised);

// Of the exceptions raised, those that the control word leaves unmasked: the ones that fault.
inline constexpr std::uint16_t unmaskedExceptions(std::uint16_t controlWord, std::uint16_t raised) {
  return raised & ~controlWord & FpuAllExceptions;
}

}  // namespace software_x87
