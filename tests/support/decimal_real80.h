// The Real80 nearest to a decimal number, worked out on integers: the values that tests name by
// their digits, the same on every unit (the compiler's own long double is the x87 format only on
// x86). Rounded as the x87 rounds a result: to nearest, ties to even, on the 64-bit significand,
// and below the normal range to the last bit of a denormal.
#pragma once

#include <string_view>

#include "platform/real80.h"

namespace test_kit {

// `decimal` is digits with at most one point, then an optional exponent: E or e, an optional
// sign and digits ("12", "0.125", "1E-4000", "9.5e+3"); a leading minus negates.
Real80Fields nearestReal80(std::string_view decimal);

}  // namespace test_kit

// 0.1_real80: the Real80 nearest to the literal's value, as nearestReal80 gives it.
Real80 operator""_real80(const char* decimal);
