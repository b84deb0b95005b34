// textToReal: the value bit for bit and the error position, for well-formed and malformed texts,
// the digit-by-digit rounding that departs from correct rounding, texts that must be read no
// further than their count, the overflow, and toCapitalLetter.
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

namespace {

using namespace std::literals;

using test_kit::countedAtTheBoundary;
using test_kit::countedWithTail;
using test_kit::encodeReal80;
using test_kit::FpuFaultCatcher;
using test_kit::GuardedPage;
using test_kit::MinusInfinity;
using test_kit::MinusZero;
using test_kit::PlusInfinity;
using test_kit::PlusZero;
using test_kit::printable;
using test_kit::RealIndefinite;

// Powers of ten as the conversion builds them, by repeated multiplication by 10 with a rounding
// to the 64-bit significand (to nearest, ties to even) after every step, and the quotients and
// products formed from them: each worked out in exact rational arithmetic, step by step, and
// written down here. Where a comment gives a correctly rounded significand to compare, it comes
// from the exact decimal value in the same way.
constexpr Real80Fields TenToThe30 = {false, 0x4062, 0xC9F2C9CD04674EDE};
constexpr Real80Fields TenToThe254 = {false, 0x434A, 0xDA3C0F568CC4F3ED};
constexpr Real80Fields TenToThe4932 = {false, 0x7FFE, 0xD72CB2A95C7EF6CD};
constexpr Real80Fields MinusTenToThe4932 = {true, 0x7FFE, 0xD72CB2A95C7EF6CD};

std::string repeated(int count, char ch) {
  return std::string(count, ch);
}

struct Conversion {
  Real80Fields fields;
  std::int32_t errorPosition;
};

Conversion convert(const CountedString& text) {
  std::int32_t errorPosition = -1;
  const Real80 value = textToReal(text, errorPosition);
  return {decodeReal80(value), errorPosition};
}

struct Case {
  std::string text;
  Real80Fields expected;
  std::int32_t errorPosition;
};

// Runs under the program's control word: overflow and invalid operation would fault.
class TextToRealTest : public ::testing::Test {
 protected:
  void SetUp() override { fpuReset(FpuControlDefault); }
  void TearDown() override { fpuReset(FpuControlInitial); }
};

// Texts with their values and error positions, compared bit for bit. Expected values are exact
// decimal literals, single correctly rounded divisions of such literals, or the fields of a
// power of ten or a quotient worked out by hand (see TenToThe30).
std::vector<Case> syntaxCases() {
  const std::string zeros253 = repeated(253, '0');
  return {
      // Well-formed numbers.
      {"12", decodeReal80(12), 0},
      {"-7", decodeReal80(-7), 0},
      {"\t5", decodeReal80(5), 0},
      {" \t \t5", decodeReal80(5), 0},
      {"+.5", decodeReal80(Real80(0.5)), 0},
      {"5.", decodeReal80(5), 0},
      {"007", decodeReal80(7), 0},
      {"2.5E2", decodeReal80(250), 0},
      {"2.5e-1", decodeReal80(Real80(0.25)), 0},
      {"1.5E+3", decodeReal80(1500), 0},
      {"1e+01", decodeReal80(10), 0},
      {"1.e2", decodeReal80(100), 0},
      {"1e-0", decodeReal80(1), 0},
      {"-0", MinusZero, 0},
      {"-0.0e7", MinusZero, 0},
      {"-.0", MinusZero, 0},
      {"+0", PlusZero, 0},
      {"0e-5", PlusZero, 0},
      // Leading zeros of the exponent count for nothing, however many there are.
      {"1e00000000000000000000000000002", decodeReal80(100), 0},
      {"1e-00000000000000000000000000002", decodeReal80(Real80(1) / 100), 0},
      // The largest exponent that does not overflow the power. (Its 4932 roundings happen to
      // end on the Real80 nearest to 10^4932, significand 0xD72CB2A95C7EF6CD, although most of
      // the powers on the way, from 10^30 on, are not the nearest ones.)
      {"1e4932", TenToThe4932, 0},
      {"-1e4932", MinusTenToThe4932, 0},
      // A negative exponent is one division by the power, so these are the correctly rounded
      // quotients (a multiplication by the rounded reciprocal would end one unit off).
      {"9e-1", decodeReal80(Real80(9) / 10), 0},
      {"5e-2", decodeReal80(Real80(5) / 100), 0},
      {"7e-3", decodeReal80(Real80(7) / 1000), 0},
      // 5 divided by the power 10^30 (TenToThe30), rounded once.
      {"5e-30", {false, 0x3F9D, 0xCAD2F7F5359A3B3F}, 0},
      // Here the quotient 1 / 10^4932 is a denormal: exponent field 0, rounded to a multiple
      // of 2^-16445.
      {"1e-4932", {false, 0x0000, 0x261247C8F29357F0}, 0},
      // 255 characters: a 1 followed by zeros, each zero one multiplication of the accumulator
      // by 10.0, rounded as the power's steps are.
      {"1" + zeros253 + "0", TenToThe254, 0},
      // The accumulator and the fraction scale take the same 253 steps, so the quotient is 1.
      {"1." + zeros253, decodeReal80(1), 0},
      {"0." + zeros253, PlusZero, 0},
      {zeros253 + "01", decodeReal80(1), 0},

      // Malformed texts: value +0.0 and the first position the scan did not consume.
      {"", PlusZero, 1},
      {"5 ", PlusZero, 2},
      {" 5 ", PlusZero, 3},
      {".", PlusZero, 2},
      {"+", PlusZero, 2},
      {"-", PlusZero, 2},
      {"   ", PlusZero, 4},
      {"- 5", PlusZero, 2},
      {"++5", PlusZero, 2},
      {"-+5", PlusZero, 2},
      {"-e5", PlusZero, 2},
      {"e2", PlusZero, 1},
      {".e2", PlusZero, 2},
      {"1e", PlusZero, 3},
      {"1e+", PlusZero, 4},
      {"1e--2", PlusZero, 4},
      {"1e+-2", PlusZero, 4},
      {"1ex", PlusZero, 3},
      {"1ee2", PlusZero, 3},
      {"1e 2", PlusZero, 3},
      {"1e2x", PlusZero, 4},
      {"1e2 ", PlusZero, 4},
      {"5.e", PlusZero, 4},
      {"1.2.3", PlusZero, 4},
      {".5.", PlusZero, 3},
      {"3,5", PlusZero, 2},
      {"12x", PlusZero, 3},
      {"0x10", PlusZero, 2},
      {"a", PlusZero, 1},
      {"Inf", PlusZero, 1},
      {"nan", PlusZero, 1},
      {"-x", PlusZero, 2},
      // Only TAB and space are blanks.
      {"\n5", PlusZero, 1},
      {"\r5", PlusZero, 1},
      {"\v5", PlusZero, 1},
      {"\f5", PlusZero, 1},
      // Zero bytes and bytes above 127 are no characters of a number; several of these equal a
      // digit, point, sign, blank or E once bit 7 or bit 5 is dropped.
      {"1\0"s, PlusZero, 2},
      {"\0"s
       "1",
       PlusZero, 1},
      {"\xB5", PlusZero, 1},
      {"5\xB0", PlusZero, 2},
      {"\xA0"
       "5",
       PlusZero, 1},
      {"\xAD"
       "5",
       PlusZero, 1},
      {"1\xAE"
       "5",
       PlusZero, 2},
      {"1\xE5"
       "2",
       PlusZero, 2},
      {"1\xC5"
       "2",
       PlusZero, 2},
      {"1e\xB2", PlusZero, 3},
      // 255 characters with the fault at the end, and one where the text ends too early: the
      // position is then 256, one past the longest text.
      {repeated(254, '1') + "x", PlusZero, 255},
      {"1" + zeros253 + "e", PlusZero, 256},
  };
}

TEST_F(TextToRealTest, ValuesAndErrorPositions) {
  for (const Case& c : syntaxCases()) {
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
    for (const Case& c : syntaxCases()) {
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
  std::vector<Case> cases = syntaxCases();
  cases.push_back({repeated(255, '0'), PlusZero, 0});
  cases.push_back({" " + repeated(254, '0'), PlusZero, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE("text \"" + printable(c.text) + "\"");
    const Conversion result = convert(countedAtTheBoundary(page, c.text));
    EXPECT_EQ(result.errorPosition, c.errorPosition);
    EXPECT_EQ(result.fields, c.expected);
  }
}

// Where the digit-by-digit arithmetic departs from the correctly rounded value. Numbers near
// 2^64 = 18446744073709551616 make the rounding visible; each case is worked out by hand.
TEST_F(TextToRealTest, RoundsAtEveryStepPastTwoToThe64) {
  const Case cases[] = {
      // 20 digits give 10 * 1844674407370955161 + 7 = 2^64 + 1: the sum lies halfway between
      // 2^64 and 2^64 + 2 (the spacing there is 2) and rounds to even, 2^64. The 21st digit
      // makes it 2^64 * 10 + 0 = 5 * 2^65 = 1.25 * 2^67: exponent field 16383 + 67 = 0x4042,
      // significand 0xA000000000000000. The true value 5 * 2^65 + 10, with a spacing of 16 at
      // 2^67, would round to 5 * 2^65 + 16 (significand 0xA000000000000001).
      {"184467440737095516170", {false, 0x4042, 0xA000000000000000}, 0},
      // The same 21 digits, so the accumulator is again 5 * 2^65; the division by 100 gives
      // 2^63 / 5 = 1844674407370955161.6, between 2^60 and 2^61, where the spacing is 1/8.
      // .6 * 8 = 4.8 rounds to 5/8: significand (1844674407370955161 * 8 + 5) =
      // 0xCCCCCCCCCCCCCCCD, exponent field 16383 + 60 = 0x403B. The true value ...161.7 would
      // give 5.6 -> 6/8 (0xCCCCCCCCCCCCCCCE).
      {"1844674407370955161.70", {false, 0x403B, 0xCCCCCCCCCCCCCCCD}, 0},
      // Divided by 1000: 2^62 / 25 = 1.28 * 2^57. 1.28 in binary repeats the hex digits A3D70,
      // so the significand is 0xA3D70A3D70A3D70A followed by 3D7...: below half, rounded down.
      // Exponent field 16383 + 57 = 0x4038. The true value 184467440737095516.17 lies 0.01
      // above 2^62 / 25, which is 0.64 of the spacing 1/64 and would round up (...70B).
      {"184467440737095516.170", {false, 0x4038, 0xA3D70A3D70A3D70A}, 0},
      // A long fraction: the scale 10^33 has been rounded at each step from 10^28 on (5^28
      // needs 66 bits) and the quotient lands one unit below the correctly rounded 10^-33
      // (significand ...DD62). The exponent form divides by the same power.
      {"0." + repeated(32, '0') + "1", {false, 0x3F91, 0xA6274BBDD0FADD61}, 0},
      {"1e-33", {false, 0x3F91, 0xA6274BBDD0FADD61}, 0},
      // 10^30 is the first power of ten whose repeated product is not the nearest Real80.
      {"1e30", TenToThe30, 0},
      // 17 digits stay exact, the division by 10^16 rounds once, the product with 10^308 (built
      // by 308 roundings) once more: three units above the correctly rounded value
      // (significand ...F7AC).
      {"1.7976931348623157e308", {false, 0x43FE, 0xFFFFFFFFFFFFF7AF}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    const Conversion result = convert(countedText(c.text));
    EXPECT_EQ(result.errorPosition, c.errorPosition);
    EXPECT_EQ(result.fields, c.expected);
  }
}

// With the overflow masked, the conversion runs on and shows what it computed; under the
// program's control word each of these faults inside the conversion instead (see below).
TEST(TextToRealOverflow, SetsTheOverflowFlag) {
  const Case cases[] = {
      // The product of the digits and the power overflows.
      {"2e4932", PlusInfinity, 0},
      {"1.19e4932", PlusInfinity, 0},
      {"-2e4932", MinusInfinity, 0},
      // The power overflows at 10^4933, whatever the sign of the exponent and the digits.
      {"1e4933", PlusInfinity, 0},
      {"-1e4933", MinusInfinity, 0},
      {"1e-4933", PlusZero, 0},       // 1 / inf
      {"0e4933", RealIndefinite, 0},  // 0 * inf is also an invalid operation
      // The overflow happens before the characters that follow are looked at.
      {"1e4933x", PlusZero, 7},
      {"2e4932 ", PlusZero, 7},
      // Exponents beyond the 32-bit range, including some that would wrap to small ones.
      {"1e99999999999999999999", PlusInfinity, 0},
      {"1e-99999999999999999999", PlusZero, 0},
      {"1e2147483648", PlusInfinity, 0},
      {"1e4294967296", PlusInfinity, 0},  // 2^32: wraps to 0
      {"1e4294967306", PlusInfinity, 0},  // 2^32 + 10: wraps to 10
      {"1e-4294967297", PlusZero, 0},     // 2^32 + 1: wraps to 1
      {"1e" + repeated(253, '9'), PlusInfinity, 0},
  };
  for (const Case& c : cases) {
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

// The largest values short of the overflow leave no flag behind.
TEST(TextToRealOverflow, StopsShortOfTheOverflow) {
  for (const char* text : {"1e4932", "1.18e4932", "-1.18e4932", "1e-4932", "9e4931"}) {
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
