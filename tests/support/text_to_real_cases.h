// textToReal's tables of cases, worked out by hand (text_to_real_cases.cpp): the unit test holds
// textToReal to them (tests/convert/text_to_real_test.cpp), and the conversion program's test runs
// them through the program of each system (tests/convert/conversion_program_test.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/real80.h"

namespace test_kit {

// Powers of ten as the conversion builds them, by repeated multiplication by 10 with a rounding
// to the 64-bit significand (to nearest, ties to even) after every step, and the quotients and
// products formed from them: each worked out in exact rational arithmetic, step by step, and
// written down here. Where a comment gives a correctly rounded significand to compare, it comes
// from the exact decimal value in the same way.
inline constexpr Real80Fields TenToThe30 = {false, 0x4062, 0xC9F2C9CD04674EDE};
inline constexpr Real80Fields TenToThe254 = {false, 0x434A, 0xDA3C0F568CC4F3ED};
inline constexpr Real80Fields TenToThe4932 = {false, 0x7FFE, 0xD72CB2A95C7EF6CD};
inline constexpr Real80Fields MinusTenToThe4932 = {true, 0x7FFE, 0xD72CB2A95C7EF6CD};

struct TextToRealCase {
  std::string text;
  Real80Fields expected;
  std::int32_t errorPosition;
};

using TextToRealTable = std::vector<TextToRealCase>;

// Texts with their values and error positions, compared bit for bit. Expected values are exact
// decimal literals, single correctly rounded divisions of such literals, or the fields of a
// power of ten or a quotient worked out by hand (see TenToThe30). None raises an exception that
// the program's control word leaves unmasked.
TextToRealTable syntaxCases();

// Where the digit-by-digit arithmetic departs from the correctly rounded value. Numbers near
// 2^64 = 18446744073709551616 make the rounding visible; each case is worked out by hand.
TextToRealTable roundsAtEveryStepPastTwoToThe64();

// Texts whose conversion overflows. With the overflow masked, the conversion runs on and shows
// what it computed, and raises the overflow flag; under the program's control word each of these
// faults inside the conversion instead.
TextToRealTable overflowCases();

// The largest values short of the overflow, which leave no flag behind.
std::vector<std::string> textsShortOfTheOverflow();

}  // namespace test_kit
