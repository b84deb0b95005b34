// Integers as text.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "convert/integer_text.h"

namespace {

TEST(IntegerText, DecimalDigitsWithoutPadding) {
  // The smallest value is written as a subtraction because 2147483648 doesn't fit a 32-bit int.
  // Its magnitude has no positive counterpart, so plain negation would overflow.
  const std::pair<std::int32_t, const char*> cases[] = {
      {0, "0"},   {-7, "-7"},   {2147483647, "2147483647"}, {-2147483647 - 1, "-2147483648"},
      {10, "10"}, {-10, "-10"}, {1000000000, "1000000000"},
  };
  for (const auto& [value, text] : cases)
    EXPECT_EQ(integerToText(value).view(), text) << value;
}

}  // namespace
