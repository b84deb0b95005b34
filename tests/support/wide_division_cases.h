// Cases of the software unit's 128-by-64-bit division, n1:n0 / d with n1 < d and d's top bit
// set: the edges of its operands and of its results, and where the unit's fallback
// (platform/software_x87/generic/processor/wide_division.h) estimates its quotient furthest
// short, so that its correction loop runs the most.
//
// The quotients and remainders follow from the identity in each case's comment, where it has
// one; the others are x86-64's DIV at the time the table was written. On x86-64 the table is
// held against the compiler's 128-bit division too (tests/platform/wide_division_sweep_test.cpp).
// Where n1 = d - 1 and n0 is all ones, n = d * 2^64 - 1 = d (2^64 - 1) + d - 1: the largest
// quotient and the largest remainder.
#pragma once

#include <cstdint>

namespace test_kit {

struct WideDivisionCase {
  const char* what;
  std::uint64_t n1, n0, d;
  std::uint64_t quotient, remainder;
};

inline constexpr WideDivisionCase WideDivisionCases[] = {
    // d = 2^63, the least divisor: the quotient is n shifted right by 63, the remainder n0's
    // low 63 bits.
    {"nothing divided by 2^63", 0, 0, 0x8000000000000000, 0, 0},
    {"less than 2^63: all remainder", 0, 1, 0x8000000000000000, 0, 1},
    {"n1 = d - 1, n0 all ones, by 2^63", 0x7FFFFFFFFFFFFFFF, ~0ULL, 0x8000000000000000, ~0ULL,
     0x7FFFFFFFFFFFFFFF},
    {"2^126 by 2^63", 0x4000000000000000, 0, 0x8000000000000000, 0x8000000000000000, 0},
    {"any bits by 2^63", 0x123456789ABCDEF0, 0x0FEDCBA987654321, 0x8000000000000000,
     0x2468ACF13579BDE0, 0x0FEDCBA987654321},
    // d = 2^64 - 1, all ones, the greatest divisor.
    {"n1 = d - 1, n0 all ones, by all ones", 0xFFFFFFFFFFFFFFFE, ~0ULL, ~0ULL, ~0ULL,
     0xFFFFFFFFFFFFFFFE},
    {"all ones by itself", 0, ~0ULL, ~0ULL, 1, 0},
    {"2^64 = d + 1", 1, 0, ~0ULL, 1, 1},
    // (2^64 - 1)^2 = 2^128 - 2^65 + 1.
    {"all ones squared: remainder 0", 0xFFFFFFFFFFFFFFFE, 1, ~0ULL, ~0ULL, 0},
    // 2^127 - 2^64 = d (2^63 - 1) + 2^63 - 1.
    {"2^127 - 2^64 by all ones", 0x7FFFFFFFFFFFFFFF, 0, ~0ULL, 0x7FFFFFFFFFFFFFFF,
     0x7FFFFFFFFFFFFFFF},
    // Divisors with few bits.
    {"n1 = d - 1, n0 all ones, by 2^63 + 1", 0x8000000000000000, ~0ULL, 0x8000000000000001, ~0ULL,
     0x8000000000000000},
    // d (2^64 - 1) = d * 2^64 - d: n1 = d - 1, n0 = 2^64 - d.
    {"(2^63 + 1)(2^64 - 1): remainder 0", 0x8000000000000000, 0x7FFFFFFFFFFFFFFF,
     0x8000000000000001, ~0ULL, 0},
    // 2^126 / (3 * 2^62) = 2^64 / 3: 0x5555555555555555 and 2^62 over, as the unit divides the
    // significand of 1 by that of 1.5.
    {"one by one and a half", 0x4000000000000000, 0, 0xC000000000000000, 0x5555555555555555,
     0x4000000000000000},
    // 2^96 - 2^32 = 2^32 (2^32 - 1)(2^32 + 1), d = 2^31 (2^32 + 1).
    {"2^96 - 2^32 by 2^63 + 2^31: remainder 0", 0x00000000FFFFFFFF, 0xFFFFFFFF00000000,
     0x8000000080000000, 0x00000001FFFFFFFE, 0},
    // Divisors with many bits. The first reciprocal divides by d's upper half, plus one where
    // the lower half has bits: here that sum is 2^32.
    {"n1 = d - 1, n0 all ones, by 0xFFFFFFFF00000001", 0xFFFFFFFF00000000, ~0ULL,
     0xFFFFFFFF00000001, ~0ULL, 0xFFFFFFFF00000000},
    {"n1 = d - 1, n0 all ones, by 0x80000000FFFFFFFF", 0x80000000FFFFFFFE, ~0ULL,
     0x80000000FFFFFFFF, ~0ULL, 0x80000000FFFFFFFE},
    {"alternating bits", 0x5555555555555554, 0xAAAAAAAAAAAAAAAA, 0xAAAAAAAAAAAAAAAB,
     0x7FFFFFFFFFFFFFFE, 0x8000000000000000},
    // n = q d + d - 1 for q = 0x123456789ABCDEF0.
    {"remainder d - 1 under an arbitrary quotient", 0x121FA00AD77D7423, 0x347E9A0F6729E000,
     0xFEDCBA9876543211, 0x123456789ABCDEF0, 0xFEDCBA9876543210},
    {"quotient 0, remainder d - 1", 0, 0xFEDCBA9876543210, 0xFEDCBA9876543211, 0,
     0xFEDCBA9876543210},
    // The estimate furthest short: a divisor just above 2^63 whose lower half is not zero, so
    // that the first reciprocal, from the upper half plus one, is furthest below 2^127 / d and
    // the Newton step leaves the most, and the largest quotients. n1 = d - 2 and n0 all ones:
    // n = d (2^64 - 2) + 2d - 2^64 - 1. The correction loop runs eight times, then seven.
    {"the estimate furthest short", 0x80005632FFFFFFFF, ~0ULL, 0x8000563300000001,
     0xFFFFFFFFFFFFFFFE, 0x0000AC6600000001},
    {"n1 = d - 1, n0 all ones, the estimate far short", 0x8000563300000000, ~0ULL,
     0x8000563300000001, ~0ULL, 0x8000563300000000},
};

}  // namespace test_kit
