// Real80: the system's 80-bit value, computed bit for bit as the x87 computes it under the
// control word that start-up loads. On a processor with an x87 unit it is the unit's own type
// and every operation one x87 instruction (platform/x87/x87.h); elsewhere it is a class whose
// operations the software unit computes (platform/software_x87/real80.h). The build puts the
// folder of the processor's unit on the include path (TRIANGLE_REAL80_UNIT, set in the
// processor's processor.cmake), whose unit/real80.h this takes. Either gives:
//
// - Real80 from int, std::int64_t and double (exact), arithmetic (+ - * / and unary -) and
//   comparisons, rounded and raising as the x87 does; static_cast<double> rounds to a double;
// - the x87's ten bytes as they lie in memory at the start of every Real80, which decodeReal80
//   takes apart (and a test may write);
// - absolute, opaque (a value the optimiser cannot see through);
// - fpuReset (a C name, which the resumption after a fault calls), waitForFpu and
//   multiplyAndWait: where an unmasked exception strikes;
// - fpuControlWord and fpuStatusWord, the words as the x87 stores them: of the status word, the
//   exception flags, the stack fault and the error summary are every unit's (its other bits, the
//   condition codes and the stack top, only the x87's); the tests read them;
// - TowardZero: the truncations that the conversions use;
// - fromNormalFields: a finite normal value from its fields (decodeReal80's), as a constant.
//
// Nothing may compute in the compiler's own long double where that is not the x87 format.
#pragma once

#include <cstdint>

#include "unit/real80.h"

// The Real80 nearest to 1 / divisor (ties to the even significand), as the unit's division of 1
// by the divisor rounds it under the control word that start-up loads, but a constant of the
// image on every unit: the software unit's division runs only at run time. The significand's
// bits come one at a time by long division, the remainder staying below twice the divisor, which
// must be at least 1 and below 2^63.
constexpr Real80 nearestReciprocal(std::uint64_t divisor) {
  std::uint64_t remainder = 1;
  int shifts = 0;  // 1 / divisor = 2^-shifts * (2^shifts / divisor), the latter in [1, 2)
  for (; remainder < divisor; remainder <<= 1)
    ++shifts;
  std::uint64_t significand = 0;
  for (int bit = 0; bit < 64; ++bit) {
    significand <<= 1;
    if (remainder >= divisor) {
      significand |= 1;
      remainder -= divisor;
    }
    remainder <<= 1;
  }
  const bool roundBit = remainder >= divisor;
  const bool sticky = remainder != (roundBit ? divisor : 0);
  if (roundBit && (sticky || (significand & 1) != 0) && ++significand == 0) {
    significand = Real80Fields::IntegerBit;
    --shifts;
  }
  return fromNormalFields(
      {false, static_cast<std::uint16_t>(Real80Fields::ExponentBias - shifts), significand});
}
