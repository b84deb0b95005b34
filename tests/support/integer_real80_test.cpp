// The test kit's Real80 operations on integers (support/integer_real80.h), on which the digits
// reference (support/real_to_text_steps.h) rests, against the unit that computes Real80.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/real80.h"
#include "support/decimal_real80.h"
#include "support/fpu_state.h"
#include "support/integer_real80.h"
#include "support/real80_fields.h"

namespace {

using test_kit::encodeReal80;

// The reference's Real80 operations on integers give the unit's results bit for bit, under the
// program's control word: random operands over the range (kept where no result overflows),
// denormals and pseudo-denormals among them, and pairs close enough for a sum to cancel or a
// quotient to be denormal. The tolerances are held against the decimal values that the test kit
// rounds by long division (support/decimal_real80.h).
TEST(ReferenceArithmetic, RoundsAsTheX87) {
  using namespace test_kit;  // the reference's arithmetic and the fields' names
  EXPECT_EQ(toFields(nearestTenToMinus(1)), decodeReal80(0.1_real80));
  EXPECT_EQ(toFields(nearestTenToMinus(9)), decodeReal80(1e-9_real80));
  EXPECT_EQ(toFields(nearestTenToMinus(14)), decodeReal80(1e-14_real80));
  EXPECT_EQ(toFields(nearestTenToMinus(15)), decodeReal80(1e-15_real80));
  EXPECT_EQ(toFields(nearestTenToMinus(16)), decodeReal80(1e-16_real80));

  std::uint64_t state = 0x853C49E6748FEA9B;
  auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return (state >> 29) ^ (state << 35);
  };
  auto randomValue = [&next](std::uint16_t nearExponent) {
    Real80Fields value{(next() & 1) != 0, 0, next() | IntegerBit};
    if (next() % 4 == 0)
      value.significand &= ~0ULL << (next() % 64);
    const std::uint64_t range = next() % 8;
    if (range == 0)
      value.significand >>= next() % 64;  // a denormal, a pseudo-denormal or zero
    else if (range == 1)
      value.exponent = static_cast<std::uint16_t>(1 + next() % 0x7FF0);
    else if (range == 2)
      value.exponent = static_cast<std::uint16_t>(1 + next() % 80);
    else
      value.exponent = static_cast<std::uint16_t>(nearExponent - 70 + next() % 141);
    return value;
  };
  // Zeros compare equal whatever their signs: the digit steps never look at one.
  auto same = [](const Real80Fields& a, const Real80Fields& b) {
    return a == b ||
           (a.exponent == 0 && a.significand == 0 && b.exponent == 0 && b.significand == 0);
  };

  // Every exception masked: beyond the 64-bit range the conversion raises an invalid operation,
  // which the program's word would deliver at the next waiting instruction, and in code that
  // clang compiles that comes right after the conversion (support/fpu_state.h).
  const MaskedFpu masked;
  const TowardZero truncation;
  int differences = 0;
  for (int i = 0; i < 20000 && differences < 10; ++i) {
    const Real80Fields a = randomValue(16383);
    const Real80Fields b =
        randomValue(static_cast<std::uint16_t>(std::clamp<int>(a.exponent, 80, 0x7F00)));
    const IntegerReal80 x = fromFields(a);
    const IntegerReal80 y = fromFields(b);
    const Real80 p = opaque(encodeReal80(a));
    const Real80 q = opaque(encodeReal80(b));
    const std::int64_t unitInteger = truncation.toInt64(p);
    const struct {
      const char* name;
      Real80Fields integer;
      Real80Fields unit;
    } results[] = {
        {"sum", toFields(sum(x, y)), decodeReal80(p + q)},
        {"difference", toFields(difference(x, y)), decodeReal80(p - q)},
        {"times ten", toFields(timesTen(x)), decodeReal80(p * 10)},
        {"divided by ten", toFields(dividedByTen(x)), decodeReal80(p / 10)},
        {"integer part", toFields(integerPart(x)), decodeReal80(truncation.integerPart(p))},
        {"fraction", toFields(fraction(x)), decodeReal80(truncation.fraction(p))},
        {"int64",
         {false, 0, static_cast<std::uint64_t>(toInt64(x))},
         {false, 0, static_cast<std::uint64_t>(unitInteger)}},
        {"compare",
         {false, 0, static_cast<std::uint64_t>(compare(x, y) + 1)},
         {false, 0, static_cast<std::uint64_t>((p > q) - (p < q) + 1)}},
    };
    for (const auto& result : results) {
      if (!same(result.integer, result.unit)) {
        ++differences;
        ADD_FAILURE() << result.name << " of " << real80Text(a) << " and " << real80Text(b) << ": "
                      << real80Text(result.integer) << ", the unit gives "
                      << real80Text(result.unit);
      }
    }
  }
  EXPECT_EQ(differences, 0);
}

}  // namespace
