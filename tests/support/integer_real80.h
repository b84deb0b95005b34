// Real80 arithmetic on integers alone: each operation forms its exact result and rounds it as the
// x87 does under the program's control word (to nearest, ties to even, on the 64-bit
// significand; a tiny result denormalized and rounded once, as with underflow masked). No x87
// instruction and no long double arithmetic is involved, so a result can be held against the
// unit's own.
#pragma once

#include <cstdint>

#include "platform/real80.h"

namespace test_kit {

// (-1)^negative * significand * 2^exponent, the significand's top bit set unless the value is
// zero (then the exponent is 0 and the sign clear). Every finite Real80, denormals and
// pseudo-denormals included, has one such form; the exponent's range is wider than the format's.
struct IntegerReal80 {
  bool negative = false;
  std::int32_t exponent = 0;  // of the significand's lowest bit
  std::uint64_t significand = 0;

  bool isZero() const { return significand == 0; }
  bool operator==(const IntegerReal80&) const = default;
};

// The value of finite fields (the exponent field below 7FFFh). The x87 takes a pseudo-denormal
// (exponent field 0, integer bit set) as a denormal of exponent field 1, and so does this.
IntegerReal80 fromFields(const Real80Fields& fields);
// The fields of a value that a Real80 holds (what the rounding below yields always is).
Real80Fields toFields(const IntegerReal80& value);

IntegerReal80 fromInt64(std::int64_t value);
// The Real80 nearest to 10^-power (power >= 0), ties to even.
IntegerReal80 nearestTenToMinus(int power);

IntegerReal80 negated(IntegerReal80 value);
IntegerReal80 sum(const IntegerReal80& a, const IntegerReal80& b);
IntegerReal80 difference(const IntegerReal80& a, const IntegerReal80& b);
IntegerReal80 timesTen(const IntegerReal80& value);
IntegerReal80 dividedByTen(const IntegerReal80& value);

// The truncations toward zero: FRNDINT and FISTP under rounding toward zero, and the value minus
// its integer part (exact). toInt64 gives the x87's integer indefinite, INT64_MIN, for an integer
// part beyond the signed 64-bit range, as with the invalid operation masked.
IntegerReal80 integerPart(const IntegerReal80& value);
IntegerReal80 fraction(const IntegerReal80& value);
std::int64_t toInt64(const IntegerReal80& value);

// -1, 0 or 1 as a is below, equal to or above b (a zero's sign does not count).
int compare(const IntegerReal80& a, const IntegerReal80& b);

}  // namespace test_kit
