// Integers as text: signed decimal, and unsigned hexadecimal of a fixed number of digits.
#pragma once

#include <cstdint>

#include "convert/counted_string.h"

// "-" for a negative value, then the digits without leading zeros: at most 11 characters.
CountedString integerToText(std::int32_t value);

// The last `digits` hexadecimal digits of the value, upper-case, with leading zeros: with 8 the
// whole value.
CountedString toHexText(std::uint32_t value, std::uint8_t digits);
