// The test kit's decimal values: exact ones, ties to even and just beside them, the ends of the
// format, and the powers of ten that the digits reference makes in its own way.
#include <gtest/gtest.h>

#include <string>

#include "support/decimal_real80.h"
#include "support/integer_real80.h"
#include "support/real80_fields.h"

namespace {

using test_kit::IntegerBit;
using test_kit::nearestReal80;

TEST(DecimalReal80, ExactValues) {
  EXPECT_EQ(nearestReal80("12"), (Real80Fields{false, 0x4002, 0xC000000000000000}));
  EXPECT_EQ(nearestReal80("0.125"), (Real80Fields{false, 0x3FFC, IntegerBit}));
  EXPECT_EQ(nearestReal80("-7.5"), (Real80Fields{true, 0x4001, 0xF000000000000000}));
  EXPECT_EQ(nearestReal80("2.5E2"), nearestReal80("250"));
  EXPECT_EQ(nearestReal80("2500e-1"), nearestReal80("250.0"));
  EXPECT_EQ(nearestReal80("0"), test_kit::PlusZero);
  EXPECT_EQ(nearestReal80("-0.0"), test_kit::MinusZero);
  // 2^64 - 1, the largest significand.
  EXPECT_EQ(nearestReal80("18446744073709551615"), (Real80Fields{false, 0x403E, ~0ULL}));
}

// Beyond 2^64 the spacing is 2: 2^64 + 1 and 2^64 + 3 lie halfway and go to the even
// significand; anything beside a halfway point goes to the nearer side.
TEST(DecimalReal80, TiesGoToTheEvenSignificand) {
  const struct {
    const char* decimal;
    std::uint64_t significand;
  } cases[] = {
      {"18446744073709551617", IntegerBit},
      {"18446744073709551619", IntegerBit | 2},
      {"18446744073709551617.000000000000000000001", IntegerBit | 1},
      {"18446744073709551616.999999999999999999999", IntegerBit},
      {"18446744073709551618.999999999999999999999", IntegerBit | 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(nearestReal80(c.decimal), (Real80Fields{false, 0x403F, c.significand})) << c.decimal;
}

// 2^-16445, 2^-16382 and (2^64 - 1) * 2^16320, each to 20 digits.
TEST(DecimalReal80, EndsOfTheFormat) {
  EXPECT_EQ(nearestReal80("3.6451995318824746025E-4951"), test_kit::SmallestDenormal);
  EXPECT_EQ(nearestReal80("3.3621031431120935063E-4932"), test_kit::SmallestNormal);
  EXPECT_EQ(nearestReal80("1.1897314953572317650E+4932"), test_kit::LargestNormal);
  // Below half the smallest denormal, and beyond the largest normal by more than half a unit.
  EXPECT_EQ(nearestReal80("1E-5000"), test_kit::PlusZero);
  EXPECT_EQ(nearestReal80("1.2E4932"), test_kit::PlusInfinity);
}

// The reference's tolerances divide 2^191 by ten, again and again, instead.
TEST(DecimalReal80, TenthsAsTheReferenceMakesThem) {
  for (int power = 1; power <= 38; ++power) {
    EXPECT_EQ(nearestReal80("1E-" + std::to_string(power)),
              test_kit::toFields(test_kit::nearestTenToMinus(power)))
        << "10^-" << power;
  }
}

TEST(DecimalReal80, TheLiteralIsTheNearestValue) {
  EXPECT_EQ(decodeReal80(0.1_real80), nearestReal80("0.1"));
  EXPECT_EQ(decodeReal80(1E-4000_real80), nearestReal80("1e-4000"));
  EXPECT_EQ(decodeReal80(7_real80), nearestReal80("7"));
}

}  // namespace
