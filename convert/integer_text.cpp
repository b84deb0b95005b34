/*
 * Turns integers into counted text by taking off the lowest digit first, in base ten or sixteen.
 */
#include "convert/integer_text.h"

CountedString integerToText(std::int32_t value) {
  // The smallest value has no positive counterpart to take the digits from.
  if (value == INT32_MIN)
    return countedText("-2147483648");

  // Ten places hold 2147483647; 120 is stored as 0, 2, 1 and copied out backwards.
  char digits[10];
  int digitCount = 0;
  std::int32_t rest = value < 0 ? -value : value;
  // The body runs once even for 0, giving "0".
  do {
    digits[digitCount++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);

  CountedString text;
  if (value < 0)
    text.chars[text.count++] = '-';
  while (digitCount > 0)
    text.chars[text.count++] = digits[--digitCount];
  return text;
}

CountedString toHexText(std::uint32_t value, std::uint8_t digits) {
  static constexpr char HexDigits[] = "0123456789ABCDEF";
  CountedString text;
  text.count = digits;
  // Filling from the right drops excess high digits: 0x1AF with 2 digits gives "AF".
  for (int position = digits; position >= 1; --position) {
    text.at(position) = HexDigits[value % 16];
    value >>= 4;
  }
  return text;
}
