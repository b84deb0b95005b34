// 128-by-64-bit division for a processor without an instruction for it (the unit's fallback,
// found on the include path after the processor's own folders, where a processor that has one
// gives processor/wide_division.h). Integer multiplication only, and one 64-by-64-bit division.
#pragma once

#include <cstdint>

#include "platform/software_x87/wide.h"

namespace software_x87 {

// n1:n0 / d with n1 < d and d's top bit set: the quotient, which fits in 64 bits, and the
// remainder. A reciprocal r of about 2^127 / d from one 64-by-32-bit division, refined by one
// Newton step, gives the quotient within a few units from two products. Every step truncates, so
// neither the reciprocal nor the quotient ever exceeds its true value: adding the divisor's
// multiples back from the exact remainder until it is below d makes the quotient exact.
inline std::uint64_t divideWide(std::uint64_t n1, std::uint64_t n0, std::uint64_t d,
                                std::uint64_t& remainder) {
  // 2^95 over d's upper 32 bits, plus one where bits below them are set: within 2^-30 of
  // 2^127 / d, not above it, below 2^64 (d = 2^63 gives 2^64 - 2^31). Divisors with few bits,
  // the usual ones, come closest.
  const std::uint64_t first = (~0ULL / ((d >> 32) + ((d & 0xFFFFFFFF) != 0))) << 31;
  // r (1 + e) for e = 1 - d r / 2^127, which lies below 2^-30: the error becomes e^2. The
  // 2^127 - d r takes below 2^97, of which the bits below 2^33 cannot move r by a unit.
  const Wide product = multiplyWide(d, first);
  const std::uint64_t error =
      ((Half - product.high - (product.low != 0)) << 31) | (0 - product.low) >> 33;
  const std::uint64_t reciprocal = first + (multiplyWide(first, error).high >> 30);
  // n r / 2^127, with the bits of n0 r below 2^64 dropped.
  Wide estimate = multiplyWide(n1, reciprocal);
  const std::uint64_t low = estimate.low + multiplyWide(n0, reciprocal).high;
  estimate.high += low < estimate.low;
  std::uint64_t quotient = (estimate.high << 1) | (low >> 63);
  const Wide taken = multiplyWide(quotient, d);
  Wide rest{n1 - taken.high - (n0 < taken.low), n0 - taken.low};
  while (rest.high != 0 || rest.low >= d) {
    ++quotient;
    rest = {rest.high - (rest.low < d), rest.low - d};
  }
  remainder = rest.low;
  return quotient;
}

}  // namespace software_x87
