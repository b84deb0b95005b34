// Conversion between decimal text and Real80 values, digit by digit in x87 arithmetic.
#pragma once

#include <cstdint>

#include "convert/counted_string.h"
#include "platform/real80.h"

// Selects the digit counts of realToText: kinds 0 to 5.
using RealKind = std::int32_t;

// The width a caller passes when it gives none: the kind's default width is used.
inline constexpr std::int32_t WidthNotGiven = -32767;

// The largest power of ten of a leading digit that the fixed form shows; beyond it a value
// takes the exponent form whatever decimals were asked for.
inline constexpr std::int32_t LastFixedExponent = 35;

// The value as decimal text: fixed form with `decimals` digits after the point (decimals >= 0)
// or exponent form (decimals < 0), right-aligned in `width`, cut at the end to `capacity`
// (1 to 255) characters. Out of those ranges nothing is read or written outside a table or
// buffer: a kind outside 0 to 5 acts as kind 2, a width above 255 as 255, and the capacity is
// taken within 0 to 255.
void realToText(Real80 value, std::int32_t width, std::int32_t decimals, RealKind kind,
                CountedString& result, std::int32_t capacity);

// The number that `text` holds. `errorPosition` is 0 when the whole text is a number, else the
// 1-based position of the first character the scan did not consume (the value is then 0.0).
// A result beyond the Real80 range raises the x87 overflow exception, and so does any exponent
// of 4933 or more, whatever its sign, its number of digits and the digits before it. An unmasked
// overflow is delivered before the conversion returns.
Real80 textToReal(const CountedString& text, std::int32_t& errorPosition);

// a to z become A to Z; every other byte is returned unchanged.
char toCapitalLetter(char ch);
