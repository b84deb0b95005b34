// Conversion between decimal text and Real80 values, digit by digit in x87 arithmetic.
#pragma once

#include <cstdint>

#include "convert/counted_string.h"
#include "platform/x87.h"

// Selects the digit counts of realToText (0 to 5); the calculator uses kind 2.
using RealKind = std::int32_t;

// The width a caller passes when it gives none: the kind's default width is used.
inline constexpr std::int32_t WidthNotGiven = -32767;

// What a RealKind selects.
struct RealKindParameters {
  std::int32_t defaultWidth;      // also the length of the exponent form with every digit
  std::int32_t minExponentWidth;  // the narrowest exponent form laid out
  std::int32_t exponentChars;     // 'E', its sign and the exponent digits
  // Absorbs the rounding error of the chains of divisions and multiplications by ten. It is
  // only used through 1, 0.1 and 5 minus it, each subtraction done afresh at run time, which
  // volatile keeps from being folded into a constant.
  volatile Real80 tolerance;

  // The significant digits of the exponent form at the default width.
  std::int32_t fullDigitBudget() const { return defaultWidth - exponentChars - 2; }
};

// The parameters of `kind`; a kind outside 0 to 5 gets those of kind 2, the calculator's.
const RealKindParameters& realKindParameters(RealKind kind);

// The most digits a conversion writes: the largest full budget of a kind.
inline constexpr int MaxRealDigits = 17;

// The largest power of ten of a leading digit that the fixed form shows; beyond it a value
// takes the exponent form whatever decimals were asked for.
inline constexpr std::int32_t LastFixedExponent = 35;

// The decimal digits of a finite magnitude as realToText takes them, by rounded Real80 division
// and multiplication by ten, before any layout.
struct RealDigits {
  // chars[0] is the guard digit: '0', or '1' when a carry passed the leading digit written.
  // The digits written follow it, the first of them with the power of ten decimalExponent.
  char chars[1 + MaxRealDigits];
  std::int32_t count;  // digits written behind the guard, at most the budget given
  std::int32_t decimalExponent;
};

// The digits of `magnitude` (not negative, not an infinity or NaN): at most `digitBudget` of
// them, which is at most the kind's full budget. `decimals` is the fixed form's number of
// decimals, at most the full budget, or negative for the exponent form.
RealDigits realDigits(Real80 magnitude, std::int32_t digitBudget, std::int32_t decimals,
                      const RealKindParameters& kind);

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
