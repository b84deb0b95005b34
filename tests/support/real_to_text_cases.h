// realToText's tables of cases, worked out by hand (real_to_text_cases.cpp): the unit test holds
// realToText and the reference to them (tests/convert/real_to_text_test.cpp), and the conversion
// program's test runs them through the program of each system
// (tests/convert/conversion_program_test.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "convert/convert.h"

namespace test_kit {

struct RealToTextCase {
  std::string what;
  Real80 value;
  std::int32_t width;
  std::int32_t decimals;
  RealKind kind;
  std::string expected;
  std::int32_t capacity = MaxTextLength;
};

using RealToTextTable = std::vector<RealToTextCase>;

RealToTextTable fixedFormWithTwoDecimals();
RealToTextTable halvesRoundDownWithTwoDecimals();
RealToTextTable belowATenthOfTheLastPlaceOnlyZeros();
RealToTextTable decimalsZeroRoundHalvesUpAndDropThePoint();
RealToTextTable decimalsAreCappedAtTheDigitBudget();
RealToTextTable powersOfTenSwitchToExponentFormAt1E36();
RealToTextTable longIntegerParts();
RealToTextTable exponentForm();
RealToTextTable kindsAtTheirDefaultWidths();
RealToTextTable infinitiesAndNaNsAreNamedAndRightAligned();
RealToTextTable extremesBuiltBitByBit();
RealToTextTable widthAlignsOnTheRight();
RealToTextTable unknownKindsActAsKind2();
// Texts cut to a capacity: all with decimals 2 and kind 2.
RealToTextTable cutsToTheCapacity();

// Every table above, by its name.
struct NamedRealToTextTable {
  const char* name;
  RealToTextTable (*cases)();
};
extern const std::vector<NamedRealToTextTable> RealToTextTables;

}  // namespace test_kit
