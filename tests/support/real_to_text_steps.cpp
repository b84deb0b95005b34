// realToText as its steps read. The digits come from a chain of Real80 operations (division of
// the magnitude by ten into a ring of quotients, multiplication of the fraction by ten, the
// addition of a rounding term made by division), each done here on integers and rounded as the
// x87 rounds it, and are written with their carries into a work text: the sign place, a guard
// digit that takes a carry out of the leading digit, then the digits. The layout then inserts the
// point, the exponent, the zeros and the blanks into that work text and cuts it, one
// counted-string operation each. The system's own realToText composes the same text directly.
#include "support/real_to_text_steps.h"

#include "support/counted_string_edits.h"
#include "support/integer_real80.h"

namespace test_kit {

namespace {

const RealKindFigures kinds[] = {
    {16, 8, 4, 9}, {23, 9, 5, 15}, {25, 10, 6, 16}, {23, 10, 6, 14}, {16, 8, 4, 9}, {16, 8, 4, 9},
};
constexpr RealKind KindCount = sizeof kinds / sizeof kinds[0];

constexpr int GuardPos = 2;
constexpr int RingSize = 18;  // quotients kept
constexpr std::int32_t LastFixedFormExponent = 35;
constexpr int MaxExponentDigits = 10;
constexpr CountedString Zeros = countedText("0000000000000000000000000000000000000000");

const IntegerReal80 One = fromInt64(1);
const IntegerReal80 Five = fromInt64(5);
const IntegerReal80 Half = dividedByTen(fromInt64(5));  // exact
const IntegerReal80 Tenth = nearestTenToMinus(1);

// 1, 0.1 and 5 minus the tolerance: the thresholds, each a rounded subtraction. The same
// subtraction gives the same value wherever it is made, so each is made once per kind.
struct Thresholds {
  IntegerReal80 belowOne;
  IntegerReal80 belowTenth;
  IntegerReal80 belowFive;
};

Thresholds thresholdsOf(const RealKindFigures& kind) {
  const IntegerReal80 tolerance = nearestTenToMinus(kind.tolerancePower);
  return {difference(One, tolerance), difference(Tenth, tolerance), difference(Five, tolerance)};
}

const Thresholds& thresholdsFor(RealKind kind) {
  static const Thresholds thresholds[] = {
      thresholdsOf(kinds[0]), thresholdsOf(kinds[1]), thresholdsOf(kinds[2]),
      thresholdsOf(kinds[3]), thresholdsOf(kinds[4]), thresholdsOf(kinds[5]),
  };
  return thresholds[kind];
}

// The state of one conversion's digit steps. The work text always ends at digitPos.
struct DigitSteps {
  CountedString workText = countedText(" 0");
  std::int32_t digitPos = GuardPos;
  std::int32_t digitBudget;  // once negative, no digits and no rounding
  std::int32_t decimalExponent = 0;
  IntegerReal80 magnitude;
  const Thresholds& thresholds;

  // The digit at `position` gains one; while a digit passes '9' it becomes '0' and the one to
  // its left gains one.
  void carryInto(int position) {
    for (;;) {
      const auto digit = static_cast<std::uint8_t>(workText.at(position) + 1);
      workText.at(position) = static_cast<char>(digit);
      if (digit <= '9')
        return;
      workText.at(position--) = '0';
    }
  }

  void writeDigit(std::int64_t digit) {
    workText.count = static_cast<std::uint8_t>(++digitPos);
    auto ch = static_cast<std::uint8_t>('0' + digit);
    const bool carries = ch > '9';
    if (carries)
      ch = static_cast<std::uint8_t>(ch - 10);
    workText.at(digitPos) = static_cast<char>(ch);
    if (carries)
      carryInto(digitPos - 1);
  }
};

// While a copy of the magnitude exceeds 1 - tolerance it goes into the ring (slots 1 to 18,
// wrapping from 18 to 1) and is divided by ten. The digits come from the newest slot back: the
// slot minus the accumulator, which is ten times the integer part of the slot before. Once the
// ring has wrapped, the oldest slot is not read for a digit but rounds the last one.
void integerDigits(DigitSteps& s) {
  IntegerReal80 ring[RingSize + 1];
  int newest = 0;
  int count = 0;
  bool wrapped = false;
  for (IntegerReal80 copy = s.magnitude; compare(copy, s.thresholds.belowOne) > 0;
       copy = dividedByTen(copy)) {
    if (++newest > RingSize) {
      newest = 1;
      wrapped = true;
    }
    ++count;
    ring[newest] = copy;
  }
  if (count == 0)
    return;

  const int oldest = newest % RingSize + 1;
  IntegerReal80 accumulator;
  s.decimalExponent = count - 1;
  int slot = newest;
  for (;;) {
    if (s.digitBudget > 0) {
      const std::int64_t digit = toInt64(difference(ring[slot], accumulator));
      --s.digitBudget;
      s.writeDigit(digit);
    }
    accumulator = timesTen(integerPart(ring[slot]));
    slot = slot == 1 ? RingSize : slot - 1;
    if ((wrapped && slot == oldest) || (!wrapped && slot == RingSize) || s.digitBudget == 0)
      break;
  }
  if (wrapped) {
    const IntegerReal80 next = fromInt64(toInt64(difference(ring[slot], accumulator)));
    if (compare(next, s.thresholds.belowFive) > 0)
      s.carryInto(s.digitPos);
  }
}

// The fraction: a magnitude without integer digits is first multiplied up to its leading digit,
// each step taking one of the decimals when decimals were given. Then half a unit of the last
// digit, made by dividing 0.5 by ten, is added, and each digit is the integer part of the fraction
// times ten.
void fractionDigits(DigitSteps& s, std::int32_t decimals) {
  if (compare(s.magnitude, s.thresholds.belowOne) > 0)
    s.magnitude = fraction(s.magnitude);
  if (decimals >= 0 && s.digitBudget > decimals)
    s.digitBudget = decimals;
  if (s.digitPos == GuardPos && !s.magnitude.isZero()) {
    while (compare(s.magnitude, s.thresholds.belowTenth) < 0) {
      s.magnitude = timesTen(s.magnitude);
      --s.decimalExponent;
      if (decimals >= 0)
        --s.digitBudget;
    }
    --s.decimalExponent;
  }
  if (s.digitBudget < 0)
    return;

  IntegerReal80 roundingTerm = Half;
  for (int i = 0; i < s.digitBudget; ++i)
    roundingTerm = dividedByTen(roundingTerm);
  if (compare(s.magnitude, roundingTerm) >= 0)
    s.magnitude = sum(s.magnitude, roundingTerm);
  if (compare(integerPart(s.magnitude), One) == 0) {
    s.carryInto(s.digitPos);
    s.magnitude = fraction(s.magnitude);
  }
  for (int i = 0; i < s.digitBudget; ++i) {
    s.magnitude = compare(s.magnitude, s.thresholds.belowOne) > 0 ? timesTen(fraction(s.magnitude))
                                                                  : timesTen(s.magnitude);
    s.writeDigit(toInt64(s.magnitude));
  }
}

// The decimal digits of `value`, at most ten.
CountedString decimalText(std::uint32_t value) {
  char reversed[MaxExponentDigits];
  int count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0 && count < MaxExponentDigits);
  CountedString text;
  text.count = static_cast<std::uint8_t>(count);
  for (int i = 0; i < count; ++i)
    text.at(i + 1) = reversed[count - 1 - i];
  return text;
}

// " d.dddE+0000": the sign place stays, so a positive number begins with a blank. An exponent
// longer than the kind's digits is written in full.
void layOutExponent(CountedString& workText, std::int32_t decimalExponent,
                    std::int32_t exponentChars) {
  insertCharAt(workText, MaxTextLength, 3, '.');
  CountedString exponent = decimalText(
      static_cast<std::uint32_t>(decimalExponent < 0 ? -decimalExponent : decimalExponent));
  insertTextAt(exponent, MaxTextLength, 1, sliceText(Zeros, 1, exponentChars - 2 - exponent.count));
  insertCharAt(exponent, MaxTextLength, 1, decimalExponent < 0 ? '-' : '+');
  insertCharAt(exponent, MaxTextLength, 1, 'E');
  appendText(workText, MaxTextLength, exponent);
}

// "-ddd.dd": digits beyond those written are zeros; a magnitude below 1 gets "0." and zeros
// up to its leading digit, at most 40 of them.
void layOutFixed(CountedString& workText, bool negative, std::int32_t decimalExponent,
                 std::int32_t decimals) {
  int lead = 3;
  if (!negative) {
    eraseRange(workText, 1, 1);
    lead = 2;
  }
  if (decimalExponent >= 0) {
    const int length = lead + decimalExponent + decimals;
    if (workText.count < length - 1)
      appendText(workText, MaxTextLength, sliceText(Zeros, 1, length - workText.count));
    insertCharAt(workText, MaxTextLength, lead + decimalExponent, '.');
  } else {
    insertTextAt(workText, MaxTextLength, lead - 1, sliceText(Zeros, 1, -decimalExponent));
    insertCharAt(workText, MaxTextLength, lead, '.');
  }
  // There are always at least `decimals` digits behind the point; this only cuts.
  const int point = findChar(workText, '.');
  setCount(workText, MaxTextLength, decimals > 0 ? point + decimals : point - 1);
}

CountedString finiteText(const Real80Fields& value, std::int32_t width, std::int32_t decimals,
                         RealKind kind) {
  const RealKindFigures& figures = kinds[kind];
  std::int32_t digitBudget = figures.fullDigitBudget();
  if (decimals > digitBudget)
    decimals = digitBudget;
  if (decimals < 0) {
    if (width >= 0 && width < figures.minExponentWidth)
      width = figures.minExponentWidth;
    if (width > 0 && width < figures.defaultWidth)
      digitBudget = width - figures.exponentChars - 2;
  }

  DigitSteps s{.digitBudget = digitBudget,
               .magnitude = fromFields({false, value.exponent, value.significand}),
               .thresholds = thresholdsFor(kind)};
  integerDigits(s);
  fractionDigits(s, decimals);

  CountedString& workText = s.workText;
  std::int32_t decimalExponent = s.decimalExponent;
  if (workText.at(GuardPos) == '0')
    eraseRange(workText, GuardPos, 1);
  else
    ++decimalExponent;  // the carry made the guard the leading digit
  if (value.negative)
    workText.at(1) = '-';
  if (decimals < 0 || decimalExponent > LastFixedFormExponent)
    layOutExponent(workText, decimalExponent, figures.exponentChars);
  else
    layOutFixed(workText, value.negative, decimalExponent, decimals);
  return workText;
}

}  // namespace

const RealKindFigures& realKindFigures(RealKind kind) {
  return kinds[kind >= 0 && kind < KindCount ? kind : 2];
}

void realToTextStepByStep(const Real80Fields& value, std::int32_t width, std::int32_t decimals,
                          RealKind kind, CountedString& result, std::int32_t capacity) {
  if (kind < 0 || kind >= KindCount)
    kind = 2;
  if (width == WidthNotGiven)
    width = kinds[kind].defaultWidth;
  if (width > MaxTextLength)
    width = MaxTextLength;

  // The bits decide, not a comparison: a negative zero is negative, and an infinity or NaN is
  // named without any arithmetic on it.
  CountedString text;
  if (value.special())
    text = countedText(!value.fractionBitsClear() ? "NaN" : value.negative ? "-Inf" : "Inf");
  else
    text = finiteText(value, width, decimals, kind);

  if (text.count < width)
    insertTextAt(text, MaxTextLength, 1, spacesOf(width - text.count));
  assignCapped(result, capacity, text);
}

}  // namespace test_kit
