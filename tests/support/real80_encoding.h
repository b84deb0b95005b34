// A Real80 built from its fields, for the tests and for the test programs, some of which link no
// C library.
#pragma once

#include <bit>
#include <cstdint>

#include "platform/real80.h"

namespace test_kit {

// The value with these fields, the inverse of decodeReal80: any pattern, the ones the x87
// rejects as operands included. Its ten bytes lie at the start of every Real80, as decodeReal80
// reads them (platform/real80.h): the significand, then the sign bit above the 15-bit exponent,
// each word's low byte first.
inline Real80 encodeReal80(const Real80Fields& fields) {
  const std::uint16_t signExponent = static_cast<std::uint16_t>(
      (fields.negative ? Real80Fields::SignBit : 0) | (fields.exponent & 0x7FFF));
  unsigned char bytes[sizeof(Real80)] = {};
  for (int i = 0; i < 8; ++i)
    bytes[i] = static_cast<unsigned char>(fields.significand >> (8 * i));
  bytes[8] = static_cast<unsigned char>(signExponent);
  bytes[9] = static_cast<unsigned char>(signExponent >> 8);
  return std::bit_cast<Real80>(bytes);
}

}  // namespace test_kit
