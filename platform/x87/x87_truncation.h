// Truncation toward zero for a run of truncations between which nothing changes the control
// word: the caller's word and the truncating one are read and made once, and each truncation
// is then its own x87 instruction between two control-word loads. Each runs with rounding
// toward zero and every exception masked, and gives the caller's word back; the two that
// produce a Real80 also clear the exception flags before that, so a masked exception they
// raised can never strike later.
#pragma once

#include <cstdint>

#include "platform/x87/x87.h"

class TowardZero {
 public:
  TowardZero() {
    asm volatile("fnstcw %0" : "=m"(callerWord));
    truncatingWord = callerWord | FpuRoundTowardZero | FpuAllExceptions;
  }

  Real80 integerPart(Real80 value) const {
    Real80 result;
    asm volatile("fldcw %1\n\tfrndint\n\tfnclex\n\tfldcw %2"
                 : "=t"(result)
                 : "m"(truncatingWord), "m"(callerWord), "0"(value));
    return result;
  }

  // value - integerPart(value), exact; the subtraction lies between the two loads, inside the
  // masked window, since it takes the whole part of the first and gives the second its operand.
  Real80 fraction(Real80 value) const {
    Real80 whole;
    asm volatile("fldcw %1\n\tfrndint" : "=t"(whole) : "m"(truncatingWord), "0"(value));
    Real80 result = value - whole;
    asm volatile("fnclex\n\tfldcw %1" : "+t"(result) : "m"(callerWord));
    return result;
  }

  std::int64_t toInt64(Real80 value) const {
    std::int64_t result;
    asm volatile("fldcw %1\n\tfistpll %0\n\tfldcw %2"
                 : "=m"(result)
                 : "m"(truncatingWord), "m"(callerWord), "t"(value)
                 : "st");
    return result;
  }

 private:
  std::uint16_t callerWord;
  std::uint16_t truncatingWord;
};
