/*
 * Writes a Real80's fields in hexadecimal, so that NaN patterns stay distinct.
 */
#include "support/real80_fields.h"

#include <cstdio>
#include <ostream>

namespace test_kit {

std::string real80Text(const Real80Fields& fields) {
  char text[48];
  std::snprintf(text, sizeof text, "%c exp 0x%04x sig 0x%016llx", fields.negative ? '-' : '+',
                fields.exponent, static_cast<unsigned long long>(fields.significand));
  return text;
}

}  // namespace test_kit

// Outside test_kit because argument-dependent lookup searches the namespace of Real80Fields.
void PrintTo(const Real80Fields& fields, std::ostream* out) {
  *out << test_kit::real80Text(fields);
}
