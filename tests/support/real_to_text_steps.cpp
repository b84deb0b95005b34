// realToText as its steps read, one counted-string operation each: the sign place and the guard
// digit are erased and the point, the zeros and the blanks inserted into the work text. The
// system's own realToText composes the same text directly; tests and the fuzz target compare the
// two. It shares nothing with the system's conversion but the counted-string operations and the
// x87 truncations.
#include <cmath>

#include "convert/integer_text.h"
#include "platform/x87_truncation.h"
#include "support/real_to_text_steps.h"

namespace {

// The truncations as the steps read them, each under the control word it finds.
Real80 truncToInteger(Real80 value) {
  return TowardZero().integerPart(value);
}
Real80 fractionOf(Real80 value) {
  return TowardZero().fraction(value);
}
std::int64_t truncToInt64(Real80 value) {
  return TowardZero().toInt64(value);
}

struct KindParameters {
  std::int32_t defaultWidth;      // also the length of the exponent form with every digit
  std::int32_t minExponentWidth;  // the narrowest exponent form laid out
  std::int32_t exponentChars;     // 'E', its sign and the exponent digits
  // Absorbs the rounding error of the chains of divisions and multiplications by ten. It is
  // only used through 1, 0.1 and 5 minus it, each subtraction done afresh at run time.
  volatile Real80 tolerance;
};

const KindParameters kinds[] = {
    {16, 8, 4, 1e-9L},   {23, 9, 5, 1e-15L}, {25, 10, 6, 1e-16L},
    {23, 10, 6, 1e-14L}, {16, 8, 4, 1e-9L},  {16, 8, 4, 1e-9L},
};
constexpr RealKind KindCount = sizeof kinds / sizeof kinds[0];
// No caller passes another kind; one that does gets the calculator's kind rather than a read
// outside the table.
constexpr RealKind FallbackKind = 2;

constexpr Real80 Ten = 10;
constexpr Real80 Tenth = 0.1L;  // the Real80 nearest to one tenth
constexpr Real80 Half = 0.5L;
constexpr Real80 Five = 5;

constexpr int RingSize = 18;  // quotients kept: the 17 digits at most and one to round with
constexpr int GuardPos = 2;   // takes a carry out of the leading digit
constexpr CountedString Zeros = countedText("0000000000000000000000000000000000000000");
constexpr int MaxExponentDigits = 10;
constexpr int LastFixedExponent = 35;

struct Conversion {
  // Sign place, guard digit, then the digits; it always ends at digitPos.
  CountedString& workText;
  std::int32_t digitPos;  // position of the last digit written; GuardPos while none
  Real80 magnitude;
  std::int32_t digitBudget;      // digits still to write; once negative, no digits and no rounding
  std::int32_t decimalExponent;  // the power of ten of the leading digit
  const KindParameters& kind;

  Real80 below(Real80 base) const { return base - kind.tolerance; }

  // The guard digit is at most '1', so a carry always ends there or before.
  void carryInto(int position) {
    while (static_cast<std::uint8_t>(++workText.at(position)) > '9') {
      workText.at(position) = '0';
      --position;
    }
  }

  // The quotients and products keep every digit below 10; should one pass 9 all the same, it
  // carries rather than leaving a stray character.
  void writeDigit(std::int64_t digit) {
    ++digitPos;
    setCount(workText, MaxTextLength, digitPos);
    char& ch = workText.at(digitPos);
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
  Real80 slots[RingSize + 1];  // slot 0 unused
  int newest = 0;
  int count = 0;
  bool wrapped = false;

  void push(Real80 quotient) {
    if (++newest > RingSize) {
      newest = 1;
      wrapped = true;
    }
    ++count;
    slots[newest] = quotient;
  }
  int oldest() const { return newest % RingSize + 1; }
  static int previous(int slot) { return slot == 1 ? RingSize : slot - 1; }
};

// The integer digits, leading one first. The quotients of repeated division by ten lie in a
// ring of which only the newest 18 survive: the digits come from them, each the difference of
// a quotient and ten times the integer part of the next. The one quotient beyond the digits
// rounds them, but only when the ring has wrapped; otherwise the rest is dropped.
void integerDigits(Conversion& c) {
  QuotientRing quotientRing;
  for (Real80 copy = c.magnitude; copy > c.below(1); copy = copy / Ten)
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
      c.writeDigit(truncToInt64(quotientRing.slots[slot] - accumulator));
    }
    accumulator = truncToInteger(quotientRing.slots[slot]) * Ten;
    slot = QuotientRing::previous(slot);
  } while (slot != last && c.digitBudget != 0);

  if (quotientRing.wrapped) {
    const Real80 next = truncToInt64(quotientRing.slots[slot] - accumulator);
    if (next > c.below(Five))
      c.carryInto(c.digitPos);
  }
}

// The digits below the point. A magnitude without integer digits is first scaled up to its
// leading digit, which with decimals given uses up budget: those are the zeros behind the point.
void fractionDigits(Conversion& c, std::int32_t decimals) {
  if (c.magnitude > c.below(1))
    c.magnitude = fractionOf(c.magnitude);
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
  if (truncToInteger(c.magnitude) == 1) {
    c.carryInto(c.digitPos);
    c.magnitude = fractionOf(c.magnitude);
  }
  for (int i = 0; i < c.digitBudget; ++i) {
    c.magnitude = c.magnitude > c.below(1) ? fractionOf(c.magnitude) * Ten : c.magnitude * Ten;
    c.writeDigit(truncToInt64(c.magnitude));
  }
}

// " d.dddE+0000": the sign place stays, so a positive number begins with a blank. An exponent
// longer than the kind's digits is written in full.
void layOutExponent(CountedString& workText, std::int32_t decimalExponent,
                    std::int32_t exponentChars) {
  insertCharAt(workText, MaxTextLength, 3, '.');
  CountedString exponent =
      sliceText(integerToText(decimalExponent < 0 ? -decimalExponent : decimalExponent), 1,
                MaxExponentDigits);
  insertTextAt(exponent, MaxTextLength, 1, sliceText(Zeros, 1, exponentChars - 2 - exponent.count));
  insertCharAt(exponent, MaxTextLength, 1, decimalExponent < 0 ? '-' : '+');
  insertCharAt(exponent, MaxTextLength, 1, 'E');
  appendText(workText, MaxTextLength, exponent);
}

// "-ddd.dd": digits beyond those written are zeros; a magnitude below 1 gets "0." and zeros
// up to its leading digit.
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

// " 0": the sign place and the guard digit. Set in place, since assigning a CountedString
// copies all its 256 bytes.
void startWorkText(CountedString& workText) {
  workText.count = GuardPos;
  workText.at(1) = ' ';
  workText.at(GuardPos) = '0';
}

void finiteText(CountedString& workText, Real80 value, bool negative, std::int32_t width,
                std::int32_t decimals, const KindParameters& kind) {
  startWorkText(workText);
  Conversion c{.workText = workText,
               .digitPos = GuardPos,
               .magnitude = std::fabs(value),
               .digitBudget = kind.defaultWidth - kind.exponentChars - 2,
               .decimalExponent = 0,
               .kind = kind};
  if (decimals > c.digitBudget)
    decimals = c.digitBudget;
  if (decimals < 0) {
    if (width >= 0 && width < kind.minExponentWidth)
      width = kind.minExponentWidth;
    if (width > 0 && width < kind.defaultWidth)
      c.digitBudget = width - kind.exponentChars - 2;
  }

  integerDigits(c);
  fractionDigits(c, decimals);
  setCount(c.workText, MaxTextLength, c.digitPos);

  if (c.workText.at(GuardPos) == '0')
    eraseRange(c.workText, GuardPos, 1);
  else
    ++c.decimalExponent;  // the carry made the guard the leading digit
  if (negative)
    c.workText.at(1) = '-';
  if (decimals < 0 || c.decimalExponent > LastFixedExponent)
    layOutExponent(c.workText, c.decimalExponent, kind.exponentChars);
  else
    layOutFixed(c.workText, negative, c.decimalExponent, decimals);
}

}  // namespace

namespace test_kit {

void realToTextStepByStep(Real80 value, std::int32_t width, std::int32_t decimals, RealKind kind,
                          CountedString& result, std::int32_t capacity) {
  const KindParameters& parameters = kinds[kind >= 0 && kind < KindCount ? kind : FallbackKind];
  if (width == WidthNotGiven)
    width = parameters.defaultWidth;
  if (width > MaxTextLength)
    width = MaxTextLength;

  // The bits decide, not a comparison: a negative zero is negative, and an infinity or NaN is
  // named without any arithmetic on it.
  const Real80Fields fields = decodeReal80(value);
  CountedString text;
  if (fields.special())
    text = countedText(!fields.fractionBitsClear() ? "NaN" : fields.negative ? "-Inf" : "Inf");
  else
    finiteText(text, value, fields.negative, width, decimals, parameters);

  if (text.count < width)
    insertTextAt(text, MaxTextLength, 1, spacesOf(width - text.count));
  assignCapped(result, capacity, text);
}

}  // namespace test_kit
