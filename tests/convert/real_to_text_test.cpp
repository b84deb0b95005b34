// realToText on its tables (support/real_to_text_cases.h), on the unit that computes Real80: each
// expected text is both realToText's and the reference's (support/real_to_text_steps.h), and
// realToText leaves the control word as it found it and writes nothing past the capacity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "convert/convert.h"
#include "platform/real80.h"
#include "support/real_to_text_cases.h"
#include "support/real_to_text_steps.h"

namespace {

using test_kit::RealToTextCase;
using test_kit::RealToTextTable;

// Converts under the control word the program runs with, so that an exception the conversion
// left unmasked would fault here, and checks that the word survives. The word is compared as the
// unit reads it back, since the x87 sets the reserved bit 6 on reading.
std::string convert(const RealToTextCase& c) {
  const std::uint16_t saved = fpuControlWord();
  fpuReset(FpuControlDefault);
  const std::uint16_t before = fpuControlWord();
  CountedString result;
  realToText(c.value, c.width, c.decimals, c.kind, result, c.capacity);
  const std::uint16_t after = fpuControlWord();
  fpuReset(saved);
  EXPECT_EQ(after, before);
  return std::string(result.view());
}

// The reference's text for the same request.
std::string reference(const RealToTextCase& c) {
  CountedString result;
  test_kit::realToTextStepByStep(decodeReal80(c.value), c.width, c.decimals, c.kind, result,
                                 c.capacity);
  return std::string(result.view());
}

std::string describe(const RealToTextCase& c) {
  return c.what + " (width " + std::to_string(c.width) + ", decimals " +
         std::to_string(c.decimals) + ", kind " + std::to_string(c.kind) + ", capacity " +
         std::to_string(c.capacity) + ")";
}

// Both realToText and the reference give each case's text.
void expectAll(const RealToTextTable& cases) {
  for (const RealToTextCase& c : cases) {
    EXPECT_EQ(convert(c), c.expected) << describe(c);
    EXPECT_EQ(reference(c), c.expected) << describe(c) << ", the reference";
  }
}

TEST(RealToText, FixedFormWithTwoDecimals) {
  expectAll(test_kit::fixedFormWithTwoDecimals());
}

TEST(RealToText, HalvesRoundDownWithTwoDecimals) {
  expectAll(test_kit::halvesRoundDownWithTwoDecimals());
}

TEST(RealToText, BelowATenthOfTheLastPlaceOnlyZeros) {
  expectAll(test_kit::belowATenthOfTheLastPlaceOnlyZeros());
}

TEST(RealToText, DecimalsZeroRoundHalvesUpAndDropThePoint) {
  expectAll(test_kit::decimalsZeroRoundHalvesUpAndDropThePoint());
}

TEST(RealToText, DecimalsAreCappedAtTheDigitBudget) {
  expectAll(test_kit::decimalsAreCappedAtTheDigitBudget());
}

TEST(RealToText, PowersOfTenSwitchToExponentFormAt1E36) {
  expectAll(test_kit::powersOfTenSwitchToExponentFormAt1E36());
}

TEST(RealToText, LongIntegerParts) {
  expectAll(test_kit::longIntegerParts());
}

TEST(RealToText, ExponentForm) {
  expectAll(test_kit::exponentForm());
}

TEST(RealToText, KindsAtTheirDefaultWidths) {
  expectAll(test_kit::kindsAtTheirDefaultWidths());
}

TEST(RealToText, InfinitiesAndNaNsAreNamedAndRightAligned) {
  expectAll(test_kit::infinitiesAndNaNsAreNamedAndRightAligned());
}

TEST(RealToText, ExtremesBuiltBitByBit) {
  expectAll(test_kit::extremesBuiltBitByBit());
}

TEST(RealToText, WidthAlignsOnTheRight) {
  expectAll(test_kit::widthAlignsOnTheRight());
}

TEST(RealToText, UnknownKindsActAsKind2) {
  expectAll(test_kit::unknownKindsActAsKind2());
}

// The result is cut at the end to the capacity, and nothing beyond it is written.
TEST(RealToText, WritesStayWithinTheCapacity) {
  const RealToTextTable cuts = test_kit::cutsToTheCapacity();
  expectAll(cuts);
  for (const RealToTextCase& cut : cuts) {
    CountedString result;
    std::memset(result.chars, '#', sizeof result.chars);
    result.count = 0xEE;
    realToText(cut.value, cut.width, cut.decimals, cut.kind, result, cut.capacity);
    EXPECT_EQ(std::string(result.view()), cut.expected) << describe(cut);
    const int kept = std::clamp(cut.capacity, 0, MaxTextLength);
    EXPECT_EQ(std::string(result.chars + kept, MaxTextLength - kept),
              std::string(MaxTextLength - kept, '#'))
        << describe(cut);
  }
}

}  // namespace
