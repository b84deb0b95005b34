// textToReal on its tables (support/text_to_real_cases.h): the value bit for bit and the error
// position, for well-formed and malformed texts, the digit-by-digit rounding that departs from
// correct rounding, texts that must be read no further than their count, the overflow, and
// toCapitalLetter.
#include <setjmp.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "convert/convert.h"
#include "platform/real80.h"
#include "support/counted_texts.h"
#include "support/fpu_faults.h"
#include "support/fpu_state.h"
#include "support/printable.h"
#include "support/real80_fields.h"
#include "support/text_to_real_cases.h"

namespace {

using test_kit::countedAtTheBoundary;
using test_kit::countedWithTail;
using test_kit::encodeReal80;
using test_kit::FpuFaultCatcher;
using test_kit::GuardedPage;
using test_kit::overflowCases;
using test_kit::PlusZero;
using test_kit::printable;
using test_kit::roundsAtEveryStepPastTwoToThe64;
using test_kit::syntaxCases;
using test_kit::TenToThe4932;
using test_kit::textsShortOfTheOverflow;
using test_kit::TextToRealCase;
using test_kit::TextToRealTable;

struct Conversion {
  Real80Fields fields;
  std::int32_t errorPosition;
};

Conversion convert(const CountedString& text) {
  std::int32_t errorPosition = -1;
  const Real80 value = textToReal(text, errorPosition);
  return {decodeReal80(value), errorPosition};
}

// Runs under the program's control word: overflow and invalid operation would fault.
class TextToRealTest : public ::testing::Test {
 protected:
  void SetUp() override { fpuReset(FpuControlDefault); }
  void TearDown() override { fpuReset(FpuControlInitial); }
};

TEST_F(TextToRealTest, ValuesAndErrorPositions) {
  for (const TextToRealCase& c : syntaxCases()) {
    SCOPED_TRACE("text \"" + printable(c.text) + "\"");
    const Conversion result = convert(countedWithTail(c.text, '\0'));
    EXPECT_EQ(result.errorPosition, c.errorPosition);
    EXPECT_EQ(result.fields, c.expected);
    EXPECT_FALSE(fpuStatusWord() & FpuErrorSummary);
  }
}

// Whatever lies past the count (digits, an exponent letter, a point) is never part of the
// number.
TEST_F(TextToRealTest, IgnoresCharactersPastTheCount) {
  for (const char tail : {'7', 'e', '.', ' '}) {
    for (const TextToRealCase& c : syntaxCases()) {
      if (c.text.size() == MaxTextLength)
        continue;  // nothing lies past a full text
      SCOPED_TRACE("text \"" + printable(c.text) + "\" followed by '" + tail + "'");
      const Conversion result = convert(countedWithTail(c.text, tail));
      EXPECT_EQ(result.errorPosition, c.errorPosition);
      EXPECT_EQ(result.fields, c.expected);
    }
  }
}

// Places each text so that its last character is the last readable byte before an inaccessible
// page: a read of even one byte past the count ends the test program with a segmentation fault.
// (The record itself reaches into that page; only its count and its first n characters are
// touched.)
TEST_F(TextToRealTest, ReadsNothingPastTheCount) {
  const GuardedPage page;
  ASSERT_TRUE(page.ready());
  TextToRealTable cases = syntaxCases();
  cases.push_back({std::string(255, '0'), PlusZero, 0});
  cases.push_back({" " + std::string(254, '0'), PlusZero, 0});
  for (const TextToRealCase& c : cases) {
    SCOPED_TRACE("text \"" + printable(c.text) + "\"");
    const Conversion result = convert(countedAtTheBoundary(page, c.text));
    EXPECT_EQ(result.errorPosition, c.errorPosition);
    EXPECT_EQ(result.fields, c.expected);
  }
}

TEST_F(TextToRealTest, RoundsAtEveryStepPastTwoToThe64) {
  for (const TextToRealCase& c : roundsAtEveryStepPastTwoToThe64()) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    const Conversion result = convert(countedText(c.text));
    EXPECT_EQ(result.errorPosition, c.errorPosition);
    EXPECT_EQ(result.fields, c.expected);
  }
}

// With the overflow masked (under the program's control word, see below).
TEST(TextToRealOverflow, SetsTheOverflowFlag) {
  for (const TextToRealCase& c : overflowCases()) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    fpuReset(FpuControlInitial);
    const Conversion result = convert(countedText(c.text));
    EXPECT_TRUE(fpuStatusWord() & FpuOverflow);
    EXPECT_EQ(result.errorPosition, c.errorPosition);
    EXPECT_EQ(result.fields, c.expected);
  }
}

// Under the program's control word the overflow is a fault (caught here) that strikes inside
// the conversion: it never returns, not even with an error position for characters that follow,
// and an overflowing power is reported as the overflow, not as the invalid 0 * inf after it.
enum class Fault { None, AfterReturn, Inside };

void PrintTo(Fault fault, std::ostream* out) {
  *out << (fault == Fault::None ? "no fault" : fault == Fault::Inside ? "inside" : "after return");
}

// Converts under the program's control word, with a FpuFaultCatcher in place, and tells where
// the fault struck: an exception the conversion left pending strikes at the FWAIT here, in this
// routine's own frame; one inside the conversion shows the conversion's frame.
[[gnu::noinline]] Fault faultOf(const CountedString& text) {
  const std::uintptr_t ownFrame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  FpuFaultCatcher::forget();
  if (sigsetjmp(FpuFaultCatcher::landing, 1) == 0) {
    fpuReset(FpuControlDefault);
    std::int32_t errorPosition;
    textToReal(text, errorPosition);
    waitForFpu();
  }
  fpuReset(FpuControlInitial);
  const test_kit::FpuFault fault = FpuFaultCatcher::caught();
  if (!fault.struck)
    return Fault::None;
  return fault.frame == ownFrame ? Fault::AfterReturn : Fault::Inside;
}

// Whether unmasked exceptions reach this program at all: the software unit's always do, the x87's
// on silicon and in the virtual machine, but not under a user-mode emulator.
bool faultsDelivered() {
  return !test_kit::completesUnder(FpuControlDefault,
                                   [] { multiplyAndWait(encodeReal80(TenToThe4932), 10); });
}

TEST(TextToRealOverflow, FaultsInsideTheConversion) {
  const FpuFaultCatcher catcher;
  if (!faultsDelivered())
    GTEST_SKIP() << "unmasked exceptions are not delivered here";
  for (const char* text :
       {"2e4932", "1e4933", "1e-4933", "0e4933", "1e4933x", "2e4932 ", "1e99999999999999999999"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(faultOf(countedText(text)), Fault::Inside);
    EXPECT_EQ(FpuFaultCatcher::caught().code, STATUS_FLOAT_OVERFLOW);
  }
  EXPECT_EQ(faultOf(countedText("1.18e4932")), Fault::None);
}

TEST(TextToRealOverflow, StopsShortOfTheOverflow) {
  for (const std::string& text : textsShortOfTheOverflow()) {
    SCOPED_TRACE(text);
    fpuReset(FpuControlInitial);
    const Conversion result = convert(countedText(text));
    EXPECT_FALSE(fpuStatusWord() & FpuOverflow);
    EXPECT_EQ(result.errorPosition, 0);
    EXPECT_NE(result.fields.exponent, Real80Fields::ExponentSpecial);
  }
}

TEST(ToCapitalLetter, MapsOnlyTheSmallLetters) {
  constexpr std::string_view small = "abcdefghijklmnopqrstuvwxyz";
  constexpr std::string_view capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int byte = 0; byte < 256; ++byte) {
    const char ch = static_cast<char>(byte);
    const std::size_t letter = small.find(ch);
    const char expected = letter == std::string_view::npos ? ch : capital[letter];
    EXPECT_EQ(toCapitalLetter(ch), expected) << "byte " << byte;
  }
}

}  // namespace
