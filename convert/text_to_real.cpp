// Decimal text to Real80, digit by digit in x87 arithmetic: every mantissa digit goes into one
// accumulator, a fraction is applied by one division by 10^k, the exponent by one multiplication
// or division by a power of ten built by repeated multiplication, and the sign last. Each step is
// one x87 operation rounded to the 64-bit significand, so long digit strings and large exponents
// may end a few units in the last place away from the correctly rounded value; that is the
// conversion's defined result, and the code keeps the compiler from improving on it.
#include <algorithm>

#include "convert/convert.h"

namespace {

constexpr Real80 Ten = 10;
constexpr Real80 MinusOne = -1;

// The exponent's digits are gathered in a signed 32-bit integer, held at this ceiling once it
// is passed, so that no number of digits can overflow the integer (ExponentCeiling * 10 + 9
// fits). The ceiling lies beyond 4933, where the power of ten already overflows, so an exponent
// at or above it ends in the overflow exactly as its true value would, whatever its sign and
// however many digits it has; and where the overflow does not stop the power loop at once (the
// exception masked, or not delivered) the loop still ends after at most
// ExponentCeiling multiplications, with the power infinite. Leading zeros keep the exponent at
// zero and never reach the ceiling.
constexpr std::int32_t ExponentCeiling = 10000;

bool isDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

// The scan over characters 1 to count of a text. Nothing past the count is ever read, whatever
// the bytes there hold.
struct Scan {
  const CountedString& text;
  std::int32_t position = 1;

  bool remains() const { return position <= text.count; }
  bool at(char ch) const { return remains() && text.at(position) == ch; }
  bool atDigit() const { return remains() && isDigit(text.at(position)); }
  bool atBlank() const { return remains() && isBlank(text.at(position)); }
  bool atExponentLetter() const { return remains() && toCapitalLetter(text.at(position)) == 'E'; }
  bool skip(char ch) {
    if (!at(ch))
      return false;
    ++position;
    return true;
  }
  int takeDigit() { return text.at(position++) - '0'; }
};

// One more digit of the whole number: exact while it stays below 2^64, rounded after that.
void appendDigit(Real80& accumulator, int digit) {
  accumulator = accumulator * Ten + digit;
}

// Integer digits; returns whether there was any.
bool gatherInteger(Scan& scan, Real80& accumulator) {
  bool any = false;
  while (scan.atDigit()) {
    appendDigit(accumulator, scan.takeDigit());
    any = true;
  }
  return any;
}

// Fraction digits join the same whole number; one division by 10^k then puts the point back
// (by 1.0 when there are none). Returns whether there was any digit.
bool gatherFraction(Scan& scan, Real80& accumulator) {
  Real80 scale = 1;
  bool any = false;
  while (scan.atDigit()) {
    appendDigit(accumulator, scan.takeDigit());
    scale = scale * Ten;
    any = true;
  }
  accumulator = accumulator / scale;
  return any;
}

// The exponent digits (there is at least one), held at ExponentCeiling.
std::int32_t gatherExponent(Scan& scan) {
  std::int32_t exponent = 0;
  while (scan.atDigit())
    exponent = std::min(exponent * 10 + scan.takeDigit(), ExponentCeiling);
  return exponent;
}

// 10^exponent by repeated multiplication: exact up to 10^27, rounded at every later step, and
// overflowing on the multiplication that reaches 10^4933. The overflow strikes at the wait
// right after that multiplication, within this loop, whatever x87 unit runs it.
Real80 powerOfTen(std::int32_t exponent) {
  Real80 power = 1;
  for (std::int32_t i = 0; i < exponent; ++i)
    power = multiplyAndWait(power, Ten);
  return power;
}

// The exponent applied. A product beyond the Real80 range strikes at the wait after the
// multiplication, before the rest of the text is looked at; the quotient cannot fault, since
// the power is finite and at least 1.0.
Real80 applyExponent(Real80 accumulator, Real80 power, bool negativeExponent) {
  return negativeExponent ? accumulator / power : multiplyAndWait(accumulator, power);
}

Real80 fail(const Scan& scan, std::int32_t& errorPosition) {
  errorPosition = scan.position;
  return 0;
}

}  // namespace

char toCapitalLetter(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch;
}

Real80 textToReal(const CountedString& text, std::int32_t& errorPosition) {
  Scan scan{text};
  while (scan.atBlank())
    ++scan.position;
  Real80 sign = 1;
  if (!scan.skip('+') && scan.skip('-'))
    sign = MinusOne;

  Real80 accumulator = 0;
  bool digits = gatherInteger(scan, accumulator);
  if (scan.skip('.'))
    digits = gatherFraction(scan, accumulator) || digits;
  if (!digits)
    return fail(scan, errorPosition);

  std::int32_t exponent = 0;
  bool negativeExponent = false;
  if (scan.atExponentLetter()) {
    ++scan.position;
    negativeExponent = !scan.skip('+') && scan.skip('-');
    if (!scan.atDigit())
      return fail(scan, errorPosition);
    exponent = gatherExponent(scan);
  }
  accumulator = applyExponent(accumulator, powerOfTen(exponent), negativeExponent);

  if (scan.remains())
    return fail(scan, errorPosition);
  errorPosition = 0;
  return accumulator * opaque(sign);  // last, so that -0 gives negative zero
}
