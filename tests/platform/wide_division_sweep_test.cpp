// The unit's fallback of the 128-by-64-bit division against the compiler's own 128-bit division
// (unsigned __int128) on x86-64: the table's cases themselves, and a seeded sweep of operands
// drawn where the fallback's estimate is exact, short, and furthest short.
#include <gtest/gtest.h>

#include <cstdint>
#include <ios>

#include "platform/software_x87/generic/processor/wide_division.h"
#include "support/seeded_random.h"
#include "support/wide_division_cases.h"

namespace {

constexpr std::uint64_t SweptCases = 20'000'000;
constexpr std::uint64_t TopBit = 1ULL << 63;

struct Division {
  std::uint64_t quotient, remainder;
};

Division byCompiler(std::uint64_t n1, std::uint64_t n0, std::uint64_t d) {
  const unsigned __int128 n = static_cast<unsigned __int128>(n1) << 64 | n0;
  return {static_cast<std::uint64_t>(n / d), static_cast<std::uint64_t>(n % d)};
}

TEST(WideDivisionSweep, TheCasesAreTheCompilersDivision) {
  for (const test_kit::WideDivisionCase& c : test_kit::WideDivisionCases) {
    ASSERT_LT(c.n1, c.d) << c.what;
    ASSERT_NE(c.d & TopBit, 0u) << c.what;
    const Division expected = byCompiler(c.n1, c.n0, c.d);
    EXPECT_EQ(c.quotient, expected.quotient) << c.what;
    EXPECT_EQ(c.remainder, expected.remainder) << c.what;
  }
}

// A divisor with its top bit set: any bits; few bits; all ones below a few; or just above a
// multiple of 2^32 near 2^63, where the first reciprocal, from the upper half plus one, is
// furthest off.
std::uint64_t divisor(test_kit::SeededRandom& random) {
  const std::uint64_t r = random.next();
  switch (r % 4) {
    case 0:
      return random.next() | TopBit;
    case 1:
      return TopBit | 1ULL << (r >> 8) % 64 | 1ULL << (r >> 16) % 64;
    case 2:
      return ~0ULL - (r >> 8) % 16;
    default:
      return (TopBit | (random.next() >> (1 + (r >> 8) % 40))) >> 32 << 32 | ((r >> 16) % 4 + 1);
  }
}

// A dividend below d * 2^64: any; the largest ones; none.
void dividend(test_kit::SeededRandom& random, std::uint64_t d, std::uint64_t& n1,
              std::uint64_t& n0) {
  const std::uint64_t r = random.next();
  n1 = (r & 3) == 0 ? d - 1 - (r >> 2) % 3 : (r & 3) == 1 ? (r >> 2) % 4 : random.next() % d;
  n0 = (r >> 8) % 4 == 0 ? ~0ULL : (r >> 8) % 4 == 1 ? 0 : random.next();
}

TEST(WideDivisionSweep, MatchesTheCompilerOnSeededOperands) {
  test_kit::SeededRandom random(0xD1715104);
  std::uint64_t differences = 0;
  for (std::uint64_t i = 0; i < SweptCases; ++i) {
    const std::uint64_t d = divisor(random);
    std::uint64_t n1, n0, remainder;
    dividend(random, d, n1, n0);
    const std::uint64_t quotient = software_x87::divideWide(n1, n0, d, remainder);
    const Division expected = byCompiler(n1, n0, d);
    if (quotient == expected.quotient && remainder == expected.remainder)
      continue;
    if (++differences <= 10)
      ADD_FAILURE() << std::hex << n1 << ':' << n0 << " / " << d << ": " << quotient << " rest "
                    << remainder << ", the compiler's " << expected.quotient << " rest "
                    << expected.remainder;
  }
  EXPECT_EQ(differences, 0u);
}

}  // namespace
