#include "support/text_to_real_cases.h"

#include "support/real80_fields.h"

namespace test_kit {
namespace {

using namespace std::literals;

std::string repeated(int count, char ch) {
  return std::string(count, ch);
}

}  // namespace

TextToRealTable syntaxCases() {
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

TextToRealTable roundsAtEveryStepPastTwoToThe64() {
  return {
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
}

TextToRealTable overflowCases() {
  return {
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
}

std::vector<std::string> textsShortOfTheOverflow() {
  return {"1e4932", "1.18e4932", "-1.18e4932", "1e-4932", "9e4931"};
}

}  // namespace test_kit
