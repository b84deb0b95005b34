// realToText as its steps read, one counted-string operation each, on the digits that the
// system's realDigits writes: the work text starts as the sign place, the guard digit and those
// digits, and the guard is erased and the point, the exponent, the zeros and the blanks inserted
// into it. The system's own realToText composes the same text directly; tests and the fuzz
// target compare the two. Of the system's conversion the model shares the digits and the kinds'
// parameters: the budget, the form, the layout and the alignment are its own.
#include <cmath>

#include "convert/integer_text.h"
#include "support/counted_string_edits.h"
#include "support/real_to_text_steps.h"

namespace test_kit {

namespace {

constexpr int GuardPos = 2;  // takes a carry out of the leading digit
constexpr CountedString Zeros = countedText("0000000000000000000000000000000000000000");
constexpr int MaxExponentDigits = 10;

// " " and the guard digit, then the digits written.
CountedString startWorkText(const RealDigits& written) {
  CountedString workText;
  workText.count = static_cast<std::uint8_t>(GuardPos + written.count);
  workText.at(1) = ' ';
  for (int i = 0; i <= written.count; ++i)
    workText.at(GuardPos + i) = written.chars[i];
  return workText;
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

CountedString finiteText(Real80 value, bool negative, std::int32_t width, std::int32_t decimals,
                         const RealKindParameters& kind) {
  std::int32_t digitBudget = kind.defaultWidth - kind.exponentChars - 2;
  if (decimals > digitBudget)
    decimals = digitBudget;
  if (decimals < 0) {
    if (width >= 0 && width < kind.minExponentWidth)
      width = kind.minExponentWidth;
    if (width > 0 && width < kind.defaultWidth)
      digitBudget = width - kind.exponentChars - 2;
  }

  const RealDigits written = realDigits(std::fabs(value), digitBudget, decimals, kind);
  CountedString workText = startWorkText(written);
  std::int32_t decimalExponent = written.decimalExponent;
  if (workText.at(GuardPos) == '0')
    eraseRange(workText, GuardPos, 1);
  else
    ++decimalExponent;  // the carry made the guard the leading digit
  if (negative)
    workText.at(1) = '-';
  if (decimals < 0 || decimalExponent > LastFixedExponent)
    layOutExponent(workText, decimalExponent, kind.exponentChars);
  else
    layOutFixed(workText, negative, decimalExponent, decimals);
  return workText;
}

}  // namespace

void realToTextStepByStep(Real80 value, std::int32_t width, std::int32_t decimals, RealKind kind,
                          CountedString& result, std::int32_t capacity) {
  const RealKindParameters& parameters = realKindParameters(kind);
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
    text = finiteText(value, fields.negative, width, decimals, parameters);

  if (text.count < width)
    insertTextAt(text, MaxTextLength, 1, spacesOf(width - text.count));
  assignCapped(result, capacity, text);
}

}  // namespace test_kit
