// The software unit's 128-by-64-bit division as the processors without an instruction for it
// compute it, the unit's fallback, on the table of cases: in every build, so that aarch64 and
// riscv64 test the division they ship. The program links no build of the unit, whose division
// on x86-64 is DIV under the same name.
#include <gtest/gtest.h>

#include <cstdint>
#include <ios>

#include "platform/software_x87/generic/processor/wide_division.h"
#include "support/wide_division_cases.h"

namespace {

TEST(WideDivision, GivesEveryCasesQuotientAndRemainder) {
  for (const test_kit::WideDivisionCase& c : test_kit::WideDivisionCases) {
    std::uint64_t remainder = ~c.remainder;
    const std::uint64_t quotient = software_x87::divideWide(c.n1, c.n0, c.d, remainder);
    EXPECT_TRUE(quotient == c.quotient && remainder == c.remainder)
        << c.what << std::hex << ": " << quotient << " rest " << remainder << ", not " << c.quotient
        << " rest " << c.remainder;
  }
}

}  // namespace
