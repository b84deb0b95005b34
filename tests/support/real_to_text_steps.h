// realToText read step by step (real_to_text_steps.cpp), the reference that the system's
// conversion is held against. It shares no code with the conversion: its Real80 operations are
// done on integers (support/integer_real80.h), each rounded as the x87 rounds it, and the kinds'
// figures, the thresholds and the exponent digits are its own.
#pragma once

#include <cstdint>

#include "convert/convert.h"
#include "platform/real80.h"

namespace test_kit {

// What a kind selects.
struct RealKindFigures {
  std::int32_t defaultWidth;      // also the length of the exponent form with every digit
  std::int32_t minExponentWidth;  // the narrowest exponent form laid out
  std::int32_t exponentChars;     // 'E', its sign and the exponent digits
  int tolerancePower;             // the tolerance is the Real80 nearest to 10^-tolerancePower

  // The significant digits of the exponent form at the default width.
  std::int32_t fullDigitBudget() const { return defaultWidth - exponentChars - 2; }
};

// The figures of kinds 0 to 5; any other kind is taken as kind 2, as realToText takes it.
const RealKindFigures& realKindFigures(RealKind kind);

// The text that realToText gives for the value with these fields (any pattern the x87 takes as
// an operand: not an unnormal, pseudo-infinity or pseudo-NaN) under the program's control word.
void realToTextStepByStep(const Real80Fields& value, std::int32_t width, std::int32_t decimals,
                          RealKind kind, CountedString& result, std::int32_t capacity);

}  // namespace test_kit
