/*
 * Splits a Real80 by copying its bytes, and resets or reads the x87 unit through single asm
 * statements.
 */
#include "platform/x87/x87.h"

#include <cstring>

// The value's ten bytes: the significand, then the sign bit above the 15-bit exponent.
Real80Fields decodeReal80(Real80 value) {
  std::uint64_t significand;
  std::uint16_t signExponent;
  std::memcpy(&significand, &value, sizeof significand);
  std::memcpy(&signExponent, reinterpret_cast<const char*>(&value) + sizeof significand,
              sizeof signExponent);
  // For -1.0 the word is 0xBFFF, which gives negative and exponent 0x3FFF.
  return {(signExponent & Real80Fields::SignBit) != 0,
          static_cast<std::uint16_t>(signExponent & ~Real80Fields::SignBit), significand};
}

void fpuReset(std::uint16_t controlWord) {
  // FNINIT loads a control word of its own, so FLDCW must come after it.
  asm volatile("fninit\n\tfldcw %0" : : "m"(controlWord));
}

std::uint16_t fpuControlWord() {
  std::uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

std::uint16_t fpuStatusWord() {
  std::uint16_t word;
  // Without volatile, the compiler could merge two reads into one stale value.
  asm volatile("fnstsw %0" : "=m"(word));
  return word;
}
