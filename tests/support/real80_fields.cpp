#include "support/real80_fields.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <ostream>

namespace test_kit {

// The ten bytes at the start of every Real80, as decodeReal80 reads them (platform/real80.h): the
// significand, then the sign bit above the 15-bit exponent.
Real80 encodeReal80(const Real80Fields& fields) {
  const std::uint16_t signExponent =
      static_cast<std::uint16_t>((fields.negative ? 0x8000 : 0) | (fields.exponent & 0x7FFF));
  unsigned char bytes[sizeof(Real80)] = {};
  std::memcpy(bytes, &fields.significand, sizeof fields.significand);
  std::memcpy(bytes + sizeof fields.significand, &signExponent, sizeof signExponent);
  return std::bit_cast<Real80>(bytes);
}

std::string real80Text(const Real80Fields& fields) {
  char text[48];
  std::snprintf(text, sizeof text, "%c exp 0x%04x sig 0x%016llx", fields.negative ? '-' : '+',
                fields.exponent, static_cast<unsigned long long>(fields.significand));
  return text;
}

}  // namespace test_kit

void PrintTo(const Real80Fields& fields, std::ostream* out) {
  *out << test_kit::real80Text(fields);
}
