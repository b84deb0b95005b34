/*
 * Builds the text byte by byte, copying or escaping each one.
 */
#include "support/printable.h"

#include <cstdio>

namespace test_kit {

std::string printable(std::string_view bytes) {
  std::string text;
  // Unsigned, so that 0xE9 is written as \xE9 and not sign-extended.
  for (const unsigned char byte : bytes) {
    if (byte >= 32 && byte < 127 && byte != '\\') {
      text += static_cast<char>(byte);
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      text += escaped;
    }
  }
  return text;
}

}  // namespace test_kit
