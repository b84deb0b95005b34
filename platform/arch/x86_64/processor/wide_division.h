// 128-by-64-bit division on x86-64: DIV, which gives the quotient and the remainder at once,
// for the software x87 unit (platform/software_x87/generic/processor/wide_division.h is the
// fallback of processors without it).
#pragma once

#include <cstdint>

namespace software_x87 {

// n1:n0 / d with n1 < d (the quotient fits in 64 bits, and DIV raises no divide error).
inline std::uint64_t divideWide(std::uint64_t n1, std::uint64_t n0, std::uint64_t d,
                                std::uint64_t& remainder) {
  std::uint64_t quotient;
  asm("divq %[divisor]"
      : "=a"(quotient), "=d"(remainder)
      : "a"(n0), "d"(n1), [divisor] "rm"(d)
      : "cc");
  return quotient;
}

}  // namespace software_x87
