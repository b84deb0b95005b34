// Real80 to decimal text, digit by digit in Real80 arithmetic.
//
// Every digit comes from a chain of rounded x87 divisions or multiplications by ten, and the
// odd digits that chain gives (a leading 0 digit before a run of 9s, a half that rounds down)
// are part of the result. So each Real80 operation below must stay exactly one x87 operation
// rounded to nearest with the 64-bit significand: the build forbids contraction and fast-math,
// and the tolerances are read through opaque so that no threshold is folded into a constant.
#include <algorithm>
#include <new>
#include <string_view>

#include "convert/convert.h"
#include "convert/integer_text.h"
#include "platform/memory_routines.h"
#include "platform/real80.h"

namespace {

// What a RealKind selects.
struct RealKindParameters {
  std::int32_t defaultWidth;      // also the length of the exponent form with every digit
  std::int32_t minExponentWidth;  // the narrowest exponent form laid out
  std::int32_t exponentChars;     // 'E', its sign and the exponent digits
  // Absorbs the rounding error of the chains of divisions and multiplications by ten. It is
  // only used through 1, 0.1 and 5 minus it, each subtraction done afresh at run time.
  Real80 tolerance;

  // The significant digits of the exponent form at the default width.
  std::int32_t fullDigitBudget() const { return defaultWidth - exponentChars - 2; }
};

// The most digits a conversion writes: the largest full budget of a kind.
constexpr int MaxRealDigits = 17;

// No kind's full budget exceeds MaxRealDigits, the room for the digits. Each tolerance is the
// Real80 nearest to its power of ten (a constant of the image); the three kinds of nine digits
// share theirs.
constexpr Real80 NineDigitTolerance = nearestReciprocal(1'000'000'000);
constexpr RealKindParameters kinds[] = {
    {16, 8, 4, NineDigitTolerance},
    {23, 9, 5, nearestReciprocal(1'000'000'000'000'000)},
    {25, 10, 6, nearestReciprocal(10'000'000'000'000'000)},
    {23, 10, 6, nearestReciprocal(100'000'000'000'000)},
    {16, 8, 4, NineDigitTolerance},
    {16, 8, 4, NineDigitTolerance},
};
constexpr RealKind KindCount = sizeof kinds / sizeof kinds[0];
// A kind outside the table is taken as kind 2 rather than read from outside it.
constexpr RealKind FallbackKind = 2;

constexpr Real80 Ten = 10;
constexpr Real80 Tenth = nearestReciprocal(10);
constexpr Real80 Half = nearestReciprocal(2);  // exact
constexpr Real80 Five = 5;

constexpr int RingSize = MaxRealDigits + 1;  // quotients kept: the digits and one to round with
constexpr int GuardPos = 2;                  // takes a carry out of the leading digit
constexpr int LongestZeroRun = 40;  // the zeros in front of the digits of a small magnitude
constexpr int MaxExponentDigits = 10;

// The decimal digits of a finite magnitude, by rounded Real80 division and multiplication by
// ten, before any layout.
struct RealDigits {
  // chars[0] is the guard digit: '0', or '1' when a carry passed the leading digit written.
  // The digits written follow it, the first of them with the power of ten decimalExponent.
  char chars[1 + MaxRealDigits];
  std::int32_t count;  // digits written behind the guard, at most the budget given
  std::int32_t decimalExponent;
};

struct Conversion {
  // The guard digit at GuardPos and the digits after it, numbered as positions of a work text
  // whose position 1 is the sign place, which the layout puts itself. Only the digits up to
  // digitPos count.
  RealDigits result;
  std::int32_t digitPos;  // position of the last digit written; GuardPos while none
  Real80 magnitude;
  std::int32_t digitBudget;      // digits still to write; once negative, no digits and no rounding
  std::int32_t decimalExponent;  // the power of ten of the leading digit
  const RealKindParameters& kind;
  const TowardZero truncation;  // nothing in a conversion changes the control word

  Conversion(Real80 value, std::int32_t budget, const RealKindParameters& parameters)
      : digitPos(GuardPos),
        magnitude(value),
        digitBudget(budget),
        decimalExponent(0),
        kind(parameters) {
    at(GuardPos) = '0';
  }

  char& at(int position) { return result.chars[position - GuardPos]; }
  Real80 below(Real80 base) const { return base - opaque(kind.tolerance); }
  // 1 - tolerance, the threshold of most comparisons: the same subtraction under the same
  // control word, made once, is the value that each comparison would compute afresh.
  const Real80 belowOne = below(1);

  // The guard digit is at most '1', so a carry always ends there or before.
  void carryInto(int position) {
    while (static_cast<std::uint8_t>(++at(position)) > '9') {
      at(position) = '0';
      --position;
    }
  }

  // The quotients and products keep every digit below 10; should one pass 9 all the same, it
  // carries rather than leaving a stray character.
  void writeDigit(std::int64_t digit) {
    char& ch = at(++digitPos);
    ch = static_cast<char>('0' + digit);
    if (static_cast<std::uint8_t>(ch) > '9') {
      ch = static_cast<char>(ch - 10);
      carryInto(digitPos - 1);
    }
  }
};

// The newest quotients of repeated division by ten, in slots 1 to 18: slot numbers wrap from 18
// back to 1, so only the last 18 survive.
struct QuotientRing {
  // Room that constructs no quotient: a Real80 made by default is a zero, and all 19 would be
  // written for every conversion, while a slot is read only after a quotient has been pushed.
  union Slots {
    Slots() {}
    Real80 quotients[RingSize + 1];  // slot 0 unused
  } slots;
  int newest = 0;
  int count = 0;
  bool wrapped = false;

  void push(Real80 quotient) {
    if (++newest > RingSize) {
      newest = 1;
      wrapped = true;
    }
    ++count;
    ::new (&slots.quotients[newest]) Real80(quotient);
  }
  Real80 at(int slot) const { return slots.quotients[slot]; }
  int oldest() const { return newest % RingSize + 1; }
  static int previous(int slot) { return slot == 1 ? RingSize : slot - 1; }
};

// The integer digits, leading one first. The quotients of repeated division by ten lie in a
// ring of which only the newest 18 survive: the digits come from them, each the difference of
// a quotient and ten times the integer part of the next. The one quotient beyond the digits
// rounds them, but only when the ring has wrapped; otherwise the rest is dropped.
void integerDigits(Conversion& c) {
  QuotientRing quotientRing;
  for (Real80 copy = c.magnitude; copy > c.belowOne; copy = copy / Ten)
    quotientRing.push(copy);
  if (quotientRing.count == 0)
    return;

  const int last = quotientRing.wrapped ? quotientRing.oldest() : RingSize;
  c.decimalExponent = quotientRing.count - 1;
  Real80 accumulator = 0;
  int slot = quotientRing.newest;
  do {
    if (c.digitBudget > 0) {
      --c.digitBudget;
      c.writeDigit(c.truncation.toInt64(quotientRing.at(slot) - accumulator));
    }
    accumulator = c.truncation.integerPart(quotientRing.at(slot)) * Ten;
    slot = QuotientRing::previous(slot);
  } while (slot != last && c.digitBudget != 0);

  if (quotientRing.wrapped) {
    const Real80 next = c.truncation.toInt64(quotientRing.at(slot) - accumulator);
    if (next > c.below(Five))
      c.carryInto(c.digitPos);
  }
}

// The digits below the point. A magnitude without integer digits is first scaled up to its
// leading digit, which with decimals given uses up budget: those are the zeros behind the point.
void fractionDigits(Conversion& c, std::int32_t decimals) {
  if (c.magnitude > c.belowOne)
    c.magnitude = c.truncation.fraction(c.magnitude);
  if (decimals >= 0 && c.digitBudget > decimals)
    c.digitBudget = decimals;
  // With decimals given, the scaling stops as soon as the budget goes negative: from there on
  // it cannot change the text. No digit is written and nothing rounds, so the work text keeps
  // only the sign place and the guard digit '0', which is erased; the exponent is negative, so
  // the fixed form puts min(-decimalExponent, 40) zeros in front, the point after the first of
  // them, and cuts `decimals` places behind it. The budget starts at `decimals` (no integer
  // digit was written) and falls with the exponent: when it first goes negative the exponent is
  // -(decimals + 1), and -(decimals + 2) after the step below the loop, with decimals at most
  // 17. Stopped there or scaled on, at least decimals + 1 zeros follow the point, and the text
  // is "0", the point and `decimals` zeros, signed; a tiny magnitude would scale for thousands
  // of rounds. The products stay below 1, so no round can fault; only masked flags, which
  // nothing reads, may differ. Without decimals (the exponent form) the budget stays as it is
  // and the scaling runs to the leading digit.
  if (c.digitPos == GuardPos && c.magnitude != 0) {
    while (c.magnitude < c.below(Tenth)) {
      c.magnitude = c.magnitude * Ten;
      --c.decimalExponent;
      if (decimals >= 0 && --c.digitBudget < 0)
        break;
    }
    --c.decimalExponent;
  }
  if (c.digitBudget < 0)
    return;

  // Half a unit of the last digit, by rounded divisions: with 2 digits it lies just below
  // 0.005, so exact halves round down.
  Real80 roundingTerm = Half;
  for (int i = 0; i < c.digitBudget; ++i)
    roundingTerm = roundingTerm / Ten;
  if (c.magnitude >= roundingTerm)
    c.magnitude = c.magnitude + roundingTerm;
  if (c.truncation.integerPart(c.magnitude) == 1) {
    c.carryInto(c.digitPos);
    c.magnitude = c.truncation.fraction(c.magnitude);
  }
  for (int i = 0; i < c.digitBudget; ++i) {
    c.magnitude =
        c.magnitude > c.belowOne ? c.truncation.fraction(c.magnitude) * Ten : c.magnitude * Ten;
    c.writeDigit(c.truncation.toInt64(c.magnitude));
  }
}

const RealKindParameters& realKindParameters(RealKind kind) {
  return kinds[kind >= 0 && kind < KindCount ? kind : FallbackKind];
}

// The digits of `magnitude` (not negative, not an infinity or NaN): at most `digitBudget` of
// them, which is at most the kind's full budget. `decimals` is the fixed form's number of
// decimals, at most the full budget, or negative for the exponent form.
RealDigits realDigits(Real80 magnitude, std::int32_t digitBudget, std::int32_t decimals,
                      const RealKindParameters& kind) {
  Conversion c(magnitude, digitBudget, kind);
  integerDigits(c);
  fractionDigits(c, decimals);
  c.result.count = c.digitPos - GuardPos;
  c.result.decimalExponent = c.decimalExponent;
  return c.result;
}

// The layout works on the digits alone: the guard digit when a carry reached it, then every
// digit written. Where the steps insert into the work text and cut it, the text is composed
// here from its parts in order, which gives the same characters without moving any.
struct Digits {
  const char* chars;
  int count;

  // Past the digits written the text holds zeros: the fixed form appends them (at most 37 of
  // the 40 that a run of zeros may have, since the digits cover the integer part up to the
  // budget) and reads no further than it appended.
  char at(int index) const { return index < count ? chars[index] : '0'; }
};

// " d.dddE+0000": the sign place stays, so a positive number begins with a blank. An exponent
// longer than the kind's digits is written in full.
char* layOutExponent(char* out, bool negative, Digits digits, std::int32_t decimalExponent,
                     std::int32_t exponentChars) {
  *out++ = negative ? '-' : ' ';
  if (digits.count > 0)
    *out++ = digits.chars[0];
  *out++ = '.';
  for (int i = 1; i < digits.count; ++i)
    *out++ = digits.chars[i];
  *out++ = 'E';
  *out++ = decimalExponent < 0 ? '-' : '+';
  const CountedString exponent =
      integerToText(decimalExponent < 0 ? -decimalExponent : decimalExponent);
  const int exponentDigits =
      exponent.count < MaxExponentDigits ? exponent.count : MaxExponentDigits;
  for (int i = exponentDigits; i < exponentChars - 2; ++i)
    *out++ = '0';
  for (int i = 0; i < exponentDigits; ++i)
    *out++ = exponent.chars[i];
  return out;
}

// "-ddd.dd": digits beyond those written are zeros; a magnitude below 1 gets "0." and zeros up
// to its leading digit. Behind the point come exactly `decimals` characters: the steps cut the
// text there, and it always reaches that far. Below 1 the zeros in front of the digits are
// -decimalExponent, at most 40, the first of them before the point.
char* layOutFixed(char* out, bool negative, Digits digits, std::int32_t decimalExponent,
                  std::int32_t decimals) {
  if (negative)
    *out++ = '-';
  if (decimalExponent >= 0) {
    for (int i = 0; i <= decimalExponent; ++i)
      *out++ = digits.at(i);
    if (decimals > 0) {
      *out++ = '.';
      for (int i = decimalExponent + 1; i <= decimalExponent + decimals; ++i)
        *out++ = digits.at(i);
    }
  } else {
    *out++ = '0';
    if (decimals > 0) {
      *out++ = '.';
      const int zeros = (-decimalExponent < LongestZeroRun ? -decimalExponent : LongestZeroRun) - 1;
      for (int i = 0; i < decimals; ++i)
        *out++ = i < zeros ? '0' : digits.at(i - zeros);
    }
  }
  return out;
}

// The text of a finite value, without the blanks in front; returns its end.
char* finiteText(char* out, Real80 value, bool negative, std::int32_t width, std::int32_t decimals,
                 const RealKindParameters& kind) {
  std::int32_t digitBudget = kind.fullDigitBudget();
  if (decimals > digitBudget)
    decimals = digitBudget;
  if (decimals < 0) {
    if (width >= 0 && width < kind.minExponentWidth)
      width = kind.minExponentWidth;
    if (width > 0 && width < kind.defaultWidth)
      digitBudget = width - kind.exponentChars - 2;
  }

  const RealDigits written = realDigits(absolute(value), digitBudget, decimals, kind);
  Digits digits{written.chars + 1, written.count};
  std::int32_t decimalExponent = written.decimalExponent;
  if (written.chars[0] != '0') {
    digits = {written.chars, written.count + 1};
    ++decimalExponent;  // the carry made the guard the leading digit
  }
  if (decimals < 0 || decimalExponent > LastFixedExponent)
    return layOutExponent(out, negative, digits, decimalExponent, kind.exponentChars);
  return layOutFixed(out, negative, digits, decimalExponent, decimals);
}

}  // namespace

// Widths above 255 are taken as 255: the blanks in front are counted in one byte, and no text
// is longer anyway.
void realToText(Real80 value, std::int32_t width, std::int32_t decimals, RealKind kind,
                CountedString& result, std::int32_t capacity) {
  const RealKindParameters& parameters = realKindParameters(kind);
  if (width == WidthNotGiven)
    width = parameters.defaultWidth;
  if (width > MaxTextLength)
    width = MaxTextLength;

  // The bits decide, not a comparison: a negative zero is negative, and an infinity or NaN is
  // named without any arithmetic on it. No text is longer than 64 characters: at most 36
  // integer digits, a point and 17 decimals, or 18 digits and an exponent of at most 10.
  const Real80Fields fields = decodeReal80(value);
  char text[64];
  char* end = text;
  if (fields.special()) {
    using namespace std::string_view_literals;
    const std::string_view name = !fields.fractionBitsClear() ? "NaN"sv
                                  : fields.negative           ? "-Inf"sv
                                                              : "Inf"sv;
    for (char ch : name)
      *end++ = ch;
  } else {
    end = finiteText(text, value, fields.negative, width, decimals, parameters);
  }

  // Blanks in front up to the width, then the text, all cut at the end to the capacity.
  const int length = static_cast<int>(end - text);
  const int kept = capacity < 0 ? 0 : capacity > MaxTextLength ? MaxTextLength : capacity;
  const int blanks = std::min(width > length ? width - length : 0, kept);
  const int shown = std::min(length, kept - blanks);
  memory_routines::fillBytes(result.chars, ' ', static_cast<std::size_t>(blanks));
  memory_routines::copyBytes(result.chars + blanks, text, static_cast<std::size_t>(shown));
  result.count = static_cast<std::uint8_t>(blanks + shown);
}
