// realToText's cases. The digits are those of the x87 arithmetic (repeated rounded division and
// multiplication by ten, a rounding term built by division), so several expected texts are not
// the correctly rounded decimal. Where that shows, the comment works the steps through.
//
// Notation: Q1 is the magnitude, Q(k+1) = Q(k) / 10 rounded; the quotients are taken while
// they exceed 1 - tolerance, and the digits come from the newest ones, d = Q(k) - 10 trunc(Q(k+1)).
//
// Every expected text is also the reference's (support/real_to_text_steps.h), which takes the same
// steps in integer arithmetic; tests/convert/real_to_text_reference_test.cpp holds the two
// together over many values, chosen and random.
#include "support/real_to_text_cases.h"

#include <cstdint>

#include "support/decimal_real80.h"
#include "support/real80_fields.h"

namespace test_kit {
namespace {

// Values built from their fields, where a decimal literal would not say which value is meant.
const Real80 LargestNormalValue = encodeReal80(LargestNormal);
const Real80 SmallestNormalValue = encodeReal80(SmallestNormal);
const Real80 LargestDenormalValue = encodeReal80(LargestDenormal);
const Real80 SmallestDenormalValue = encodeReal80(SmallestDenormal);
const Real80 Infinity = encodeReal80(PlusInfinity);
const Real80 QuietNaNValue = encodeReal80(QuietNaN);
const Real80 SignallingNaNValue = encodeReal80(SignallingNaN);

std::string blanks(int count) {
  return std::string(count, ' ');
}
std::string zeros(int count) {
  return std::string(count, '0');
}

}  // namespace

RealToTextTable fixedFormWithTwoDecimals() {
  return {
      {"12", 12, 0, 2, 2, "12.00"},
      {"6", 6, 0, 2, 2, "6.00"},
      {"-7.5", -7.5_real80, 0, 2, 2, "-7.50"},
      {"0", 0, 0, 2, 2, "0.00"},
      {"negative zero keeps its sign", -0.0_real80, 0, 2, 2, "-0.00"},
      {"tiny negative", -1E-10_real80, 0, 2, 2, "-0.00"},
      // The carry out of the leading digit reaches the guard digit, which becomes the leading
      // digit and moves the point: 9.999 + 0.005 has integer part 1 after the 9 was taken.
      {"carry into the guard digit", -9.999_real80, 0, 2, 2, "-10.00"},
      {"carry through the integer digits", 99.999_real80, 0, 2, 2, "100.00"},
      // 1 - 2^-64 lies within the tolerance of 1, so it is taken as a quotient with digit 0;
      // its fraction is then 1 - 2^-64 itself, and with the rounding term its integer part is
      // 1, which carries into that 0.
      {"just below 1", encodeReal80({false, 0x3FFE, ~0ULL}), 0, 2, 2, "1.00"},
  };
}

RealToTextTable halvesRoundDownWithTwoDecimals() {
  // The rounding term is 0.5 / 10 / 10 = 0.004999999999999999999898 (each division rounded),
  // just below 0.005. 0.125 + it = 0.129999999999999999995663 rounded; times 10 gives digit 1,
  // the fraction times 10 is 2.9999999999999999995663: digit 2. So exact halves round down.
  return {
      {"0.125", 0.125_real80, 0, 2, 2, "0.12"},
      {"0.375", 0.375_real80, 0, 2, 2, "0.37"},
      {"1.125: only the fraction is rounded", 1.125_real80, 0, 2, 2, "1.12"},
      // Below 0.1 - tolerance the magnitude is scaled up first, and each step takes one
      // decimal from the budget: 0.001 becomes 0.1 with budget 0, rounding term 0.5, no digit.
      {"0.001", 0.001_real80, 0, 2, 2, "0.00"},
      {"0.004", 0.004_real80, 0, 2, 2, "0.00"},
      // 0.006 becomes 0.6 with budget 0; 0.6 + 0.5 has integer part 1, which carries into
      // the guard digit: the leading digit sits at 10^-2.
      {"0.006", 0.006_real80, 0, 2, 2, "0.01"},
      // The Real80 nearest 0.005 lies below it; scaled twice it becomes
      // 0.499999999999999999972895, less than the rounding term 0.5, so nothing is added.
      {"0.005 scales to just below one half", 0.005_real80, 0, 2, 2, "0.00"},
  };
}

// A magnitude below a tenth of the last decimal place shows no digit: scaling it up to its
// leading digit uses up every decimal first, and nothing is left to round. How far the scaling
// goes beyond that does not show, even where it would put more than the 40 zeros a run can
// have; the exponent form, which takes no budget while scaling, shows the leading digit.
RealToTextTable belowATenthOfTheLastPlaceOnlyZeros() {
  RealToTextTable cases = {
      {"1E-300", 1E-300_real80, 0, 2, 2, "0.00"},
      {"-1E-300 keeps its sign", -1E-300_real80, 0, 2, 2, "-0.00"},
      {"1E-300, width 10", 1E-300_real80, 10, 2, 2, blanks(6) + "0.00"},
      {"0.0009", 0.0009_real80, 0, 2, 2, "0.00"},
      {"smallest denormal, no decimals", SmallestDenormalValue, 0, 0, 2, "0"},
      {"smallest denormal, 17 decimals", SmallestDenormalValue, 0, 17, 2, "0." + zeros(17)},
      {"1E-50: more zeros than a run of 40", 1E-50_real80, 0, 17, 2, "0." + zeros(17)},
      {"-1E-4000, decimals capped at 17", -1E-4000_real80, 0, 30, 2, "-0." + zeros(17)},
      {"kind 0 caps at 10", 1E-300_real80, 0, 12, 0, "0." + zeros(10)},
      // 9E-19 scaled 17 times is 0.09, still below 0.1 - tolerance: the 18th step would need
      // an 18th decimal. 6E-18 reaches 0.6 with budget 0, and 0.6 + 0.5 carries into the last.
      {"9E-19, 17 decimals", 9E-19_real80, 0, 17, 2, "0." + zeros(17)},
      {"6E-18, 17 decimals", 6E-18_real80, 0, 17, 2, "0." + zeros(16) + "1"},
      {"1E-300 in exponent form, width 0", 1E-300_real80, 0, -1, 2, " 1.0E-0300"},
      {"-smallest denormal in exponent form", -SmallestDenormalValue, 0, -1, 0, "-3.6E-4951"},
  };
  // For every number of decimals: 0.9 and 0.6 of the last place's tenth and of the last place.
  for (int decimals = 0; decimals <= 17; ++decimals) {
    Real80 lastPlace = 1;
    for (int i = 0; i < decimals; ++i)
      lastPlace = lastPlace / 10;
    const std::string none = decimals == 0 ? "0" : "0." + zeros(decimals);
    const std::string one = decimals == 0 ? "1" : "0." + zeros(decimals - 1) + "1";
    const std::string what = std::to_string(decimals) + " decimals";
    cases.push_back(
        {what + ", 0.09 of the last place", lastPlace * 0.09_real80, 0, decimals, 2, none});
    cases.push_back(
        {what + ", -0.06 of the last place", -lastPlace * 0.06_real80, 0, decimals, 2, "-" + none});
    cases.push_back(
        {what + ", 0.6 of the last place", lastPlace * 0.6_real80, 0, decimals, 2, one});
  }
  return cases;
}

RealToTextTable decimalsZeroRoundHalvesUpAndDropThePoint() {
  // With no decimals the rounding term is exactly 0.5.
  return {
      {"0.5", 0.5_real80, 0, 0, 2, "1"},    {"1.5", 1.5_real80, 0, 0, 2, "2"},
      {"2.5", 2.5_real80, 0, 0, 2, "3"},    {"99.5", 99.5_real80, 0, 0, 2, "100"},
      {"0.4", 0.4_real80, 0, 0, 2, "0"},    {"0", 0, 0, 0, 2, "0"},
      {"-0.5", -0.5_real80, 0, 0, 2, "-1"},
  };
}

RealToTextTable decimalsAreCappedAtTheDigitBudget() {
  return {
      // Kind 2 writes at most 17 significant digits; more decimals are capped to 17.
      {"one third", Real80(1) / 3, 0, 20, 2, "0." + std::string(17, '3')},
      // 3 integer digits leave 14 for the fraction; the last 3 decimals are filled with 0.
      {"digits beyond the 17th are zeros", 123.456_real80, 0, 17, 2, "123.45600000000000000"},
      {"kind 0 writes at most 10", Real80(1) / 3, 0, 12, 0, "0." + std::string(10, '3')},
  };
}

RealToTextTable powersOfTenSwitchToExponentFormAt1E36() {
  // From 1E28 on the Real80 is not the power itself (1E28 is 9999999999999999999731564544),
  // but the first quotient already rounds onto 10^27, exactly representable, and every later
  // one onto the next power: the digits are 1 and zeros, and the 18th digit that rounds is 0.
  const Real80 powers[] = {1E16_real80, 1E17_real80, 1E18_real80, 1E19_real80, 1E20_real80,
                           1E21_real80, 1E22_real80, 1E23_real80, 1E24_real80, 1E25_real80,
                           1E26_real80, 1E27_real80, 1E28_real80, 1E29_real80, 1E30_real80,
                           1E31_real80, 1E32_real80, 1E33_real80, 1E34_real80, 1E35_real80};
  RealToTextTable cases;
  for (int exponent = 16; exponent <= 35; ++exponent)
    cases.push_back({"1E" + std::to_string(exponent), powers[exponent - 16], 0, 2, 2,
                     "1" + zeros(exponent) + ".00"});
  // A leading digit beyond 10^35 takes the exponent form even though decimals were asked for.
  cases.push_back({"1E36", 1E36_real80, 0, 2, 2, " 1.0000000000000000E+0036"});
  cases.push_back({"-1E36", -1E36_real80, 0, 2, 2, "-1.0000000000000000E+0036"});
  return cases;
}

RealToTextTable longIntegerParts() {
  return {
      // 18 digits: 18 quotients fill the ring without wrapping, the 17 digits are read from
      // Q18 down to Q2 and the 18th (8) is dropped unrounded; it reappears as a 0.
      {"18 digits truncate", 123456789012345678.0_real80, 0, 2, 2, "123456789012345670.00"},
      // 19 digits wrap the ring: the 17 digits come from Q19 down to Q3 and the oldest slot,
      // Q2 = 123456789012345678.9, minus 10 trunc(Q3) gives 8 > 5 - tolerance: carry.
      {"19 digits round", 1234567890123456789.0_real80, 0, 2, 2, "1234567890123456800.00"},
      // 10^17 - 1: Q18 = 0.99999999999999999013 exceeds 1 - 1e-16, so it is an 18th quotient
      // with digit 0. Its 17 digits are 0 and sixteen 9s; no wrap, so the last 9 is dropped.
      {"seventeen 9s", 99999999999999999.0_real80, 0, 2, 2, "0" + std::string(16, '9') + "0.00"},
      // 10^19 - 1: again a 0 digit from Q20 = 0.99999999999999999984, 20 quotients wrap the
      // ring, and Q3 - 10 trunc(Q4) = 9.98 carries through all sixteen 9s into that 0.
      {"nineteen 9s", 9999999999999999999.0_real80, 0, 2, 2, "1" + zeros(19) + ".00"},
      {"seventeen 9s, exponent form", 99999999999999999.0_real80, WidthNotGiven, -1, 2,
       " 0." + std::string(16, '9') + "E+0017"},
  };
}

RealToTextTable exponentForm() {
  return {
      {"1 at the default width", 1, WidthNotGiven, -1, 2, " 1.0000000000000000E+0000"},
      {"-0.5", -0.5_real80, WidthNotGiven, -1, 2, "-5.0000000000000000E-0001"},
      // Q1001 = 1.000000000000000000867; Q984 - 10 trunc(Q985) = 0.1: no carry.
      {"1E1000", 1E1000_real80, WidthNotGiven, -1, 2, " 1.0000000000000000E+1000"},
      {"0 has exponent 0", 0, WidthNotGiven, -1, 2, " 0.0000000000000000E+0000"},
      {"width 0 is raised to the narrowest form", 1, 0, -1, 2, " 1.0E+0000"},
      {"width 11", 1, 11, -1, 2, " 1.00E+0000"},
      {"width 15", 1, 15, -1, 2, " 1.000000E+0000"},
      {"width 30 pads the default text", 1, 30, -1, 2, blanks(5) + " 1.0000000000000000E+0000"},
      {"a negative width keeps every digit", 1, -1, -1, 2, " 1.0000000000000000E+0000"},
      // Digit 9, then 0.9999 + 0.05 has integer part 1: the carry turns the 9 into 0 and the
      // guard into 1, so the text has one more digit than the width of 10 allows for.
      {"9.9999 carries past the width", 9.9999_real80, 0, -1, 2, " 1.00E+0001"},
      // Budget 2: the digits 1 and 9 come from Q5 and Q4. Five quotients do not wrap the
      // ring, so the rest is dropped without rounding ...
      {"no rounding without a wrap", 19600, 0, -1, 2, " 1.9E+0004"},
      // ... while 20 quotients do: the current slot Q18 = 196 minus 10 trunc(Q19) = 190 gives
      // 6, which carries.
      {"rounding after a wrap", 19600000000000000000.0_real80, 0, -1, 2, " 2.0E+0019"},
  };
}

RealToTextTable kindsAtTheirDefaultWidths() {
  return {
      {"kind 0", 1, WidthNotGiven, -1, 0, " 1.000000000E+00"},
      {"kind 1", 1, WidthNotGiven, -1, 1, " 1.000000000000000E+000"},
      {"kind 2", 1, WidthNotGiven, -1, 2, " 1.0000000000000000E+0000"},
      {"kind 3", 1, WidthNotGiven, -1, 3, " 1.00000000000000E+0000"},
      {"kind 4", 1, WidthNotGiven, -1, 4, " 1.000000000E+00"},
      {"kind 5", 1, WidthNotGiven, -1, 5, " 1.000000000E+00"},
      // An exponent with more digits than the kind provides is written in full.
      {"kind 0, 1E100", 1E100_real80, WidthNotGiven, -1, 0, " 1.000000000E+100"},
      {"kind 1 pads the exponent to 3", 1E-5_real80, WidthNotGiven, -1, 1,
       " 1.000000000000000E-005"},
      {"kind 2 fixed form at the default width", 12, WidthNotGiven, 2, 2, blanks(20) + "12.00"},
  };
}

RealToTextTable infinitiesAndNaNsAreNamedAndRightAligned() {
  return {
      {"Inf", Infinity, WidthNotGiven, 2, 2, blanks(22) + "Inf"},
      {"-Inf", -Infinity, WidthNotGiven, 2, 2, blanks(21) + "-Inf"},
      {"NaN", QuietNaNValue, WidthNotGiven, 2, 2, blanks(22) + "NaN"},
      {"a negative NaN has no sign", -QuietNaNValue, 0, 2, 2, "NaN"},
      {"any fraction bit makes a NaN", SignallingNaNValue, 0, 2, 2, "NaN"},
      // Only the 63 fraction bits are looked at, not the integer bit.
      {"integer bit clear", encodeReal80({false, ExponentSpecial, 0}), 0, 2, 2, "Inf"},
      {"width 0", Infinity, 0, 2, 2, "Inf"},
      {"exponent form asked", -Infinity, 6, -1, 2, "  -Inf"},
  };
}

RealToTextTable extremesBuiltBitByBit() {
  // The largest: 4933 quotients; the 17 digits are trunc(Q4917) = 11897314953572317 and
  // Q4916 - 10 trunc(Q4917) = 6.42 carries: 1.1897314953572318. The value itself is
  // 1.18973149535723176502E+4932, so here the 4916 rounded divisions cost no digit.
  //
  // The small ones are scaled up by rounded multiplications until they reach 0.1 - tolerance:
  // the smallest normal after 4931 of them is 0.336210314311209350628, the smallest denormal
  // after 4950 is 0.364519953188247460170; each then gains the rounding term 5E-18 and its 17
  // digits are read off.
  return {
      {"largest normal", LargestNormalValue, WidthNotGiven, -1, 2, " 1.1897314953572318E+4932"},
      {"largest normal, fixed form asked", LargestNormalValue, 0, 2, 2,
       " 1.1897314953572318E+4932"},
      {"-largest normal", -LargestNormalValue, 0, 2, 2, "-1.1897314953572318E+4932"},
      {"smallest normal", SmallestNormalValue, WidthNotGiven, -1, 2, " 3.3621031431120935E-4932"},
      // One unit of the 64th bit below the smallest normal: 3.3621031431120935059E-4932.
      {"largest denormal", LargestDenormalValue, WidthNotGiven, -1, 2, " 3.3621031431120935E-4932"},
      {"smallest denormal", SmallestDenormalValue, WidthNotGiven, -1, 2,
       " 3.6451995318824746E-4951"},
      // Kind 0: 10 digits, 0.3645199531|88 + 5E-11 carries into the last; a 4-digit exponent
      // is written in full.
      {"smallest denormal, kind 0", SmallestDenormalValue, WidthNotGiven, -1, 0,
       " 3.645199532E-4951"},
      {"smallest normal, fixed", SmallestNormalValue, 0, 2, 2, "0.00"},
      {"-smallest denormal, fixed", -SmallestDenormalValue, 0, 2, 2, "-0.00"},
      {"1E-300 in exponent form", 1E-300_real80, WidthNotGiven, -1, 2, " 1.0000000000000000E-0300"},
  };
}

RealToTextTable widthAlignsOnTheRight() {
  return {
      {"1", 1, 10, 2, 2, blanks(6) + "1.00"},
      {"-1", -1, 10, 2, 2, blanks(5) + "-1.00"},
      {"a width below the length is ignored", -123.25_real80, 3, 2, 2, "-123.25"},
      {"a negative width is ignored", 1, -5, 2, 2, "1.00"},
      {"width 255", 1, 255, 2, 2, blanks(251) + "1.00"},
      // The blanks are counted in one byte; a wider field is taken as 255.
      {"width above 255", 1, 1000, 2, 2, blanks(251) + "1.00"},
      {"width far above 255", 1, INT32_MAX, 2, 2, blanks(251) + "1.00"},
  };
}

RealToTextTable unknownKindsActAsKind2() {
  RealToTextTable cases;
  for (RealKind kind : {-1, 6, 255, INT32_MAX, INT32_MIN}) {
    cases.push_back({"1", 1, WidthNotGiven, -1, kind, " 1.0000000000000000E+0000"});
    cases.push_back({"12", 12, 0, 2, kind, "12.00"});
  }
  return cases;
}

// The result is cut at the end to the capacity.
RealToTextTable cutsToTheCapacity() {
  return {
      {"1", 1, 0, 2, 2, "1.0", 3},
      {"1", 1, 0, 2, 2, "1", 1},
      {"1", 1, 0, 2, 2, "", 0},
      {"-Inf", -Infinity, 0, 2, 2, "-I", 2},
      {"1 at width 255", 1, 255, 2, 2, blanks(10), 10},
      {"largest normal", LargestNormalValue, 0, 2, 2, " 1.1897", 7},
      {"1", 1, 0, 2, 2, "1.00", 4},
      // Outside 1 to 255 the capacity is taken within 0 to 255.
      {"1", 1, 0, 2, 2, "1.00", 1000},
      {"1", 1, 0, 2, 2, "", -5},
  };
}

const std::vector<NamedRealToTextTable> RealToTextTables = {
    {"FixedFormWithTwoDecimals", fixedFormWithTwoDecimals},
    {"HalvesRoundDownWithTwoDecimals", halvesRoundDownWithTwoDecimals},
    {"BelowATenthOfTheLastPlaceOnlyZeros", belowATenthOfTheLastPlaceOnlyZeros},
    {"DecimalsZeroRoundHalvesUpAndDropThePoint", decimalsZeroRoundHalvesUpAndDropThePoint},
    {"DecimalsAreCappedAtTheDigitBudget", decimalsAreCappedAtTheDigitBudget},
    {"PowersOfTenSwitchToExponentFormAt1E36", powersOfTenSwitchToExponentFormAt1E36},
    {"LongIntegerParts", longIntegerParts},
    {"ExponentForm", exponentForm},
    {"KindsAtTheirDefaultWidths", kindsAtTheirDefaultWidths},
    {"InfinitiesAndNaNsAreNamedAndRightAligned", infinitiesAndNaNsAreNamedAndRightAligned},
    {"ExtremesBuiltBitByBit", extremesBuiltBitByBit},
    {"WidthAlignsOnTheRight", widthAlignsOnTheRight},
    {"UnknownKindsActAsKind2", unknownKindsActAsKind2},
    {"CutsToTheCapacity", cutsToTheCapacity},
};

}  // namespace test_kit
