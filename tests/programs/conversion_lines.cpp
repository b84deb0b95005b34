/*
 * Writes and parses the text lines that carry conversion requests and answers, and runs the
 * conversions that the requests ask for. The append functions build a line character by character,
 * and Cursor takes one apart with reads that mirror them, so a change to a field's form has to be
 * made on both sides. A request is parsed to its end before the floating-point state is reset, the
 * conversion runs, and its flags are read before the answer is formatted. Nothing is allocated:
 * text goes into the caller's fixed-size lines.
 */
#include "programs/conversion_lines.h"

#include <initializer_list>
#include <limits>

#include "support/real80_encoding.h"

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

// A character that finds the line full is dropped without a sign, so callers need no bounds check
// of their own.
void append(ConversionLine& line, char ch) {
  if (line.length < LongestConversionLine)
    line.chars[line.length++] = ch;
}

void appendHex(ConversionLine& line, std::uint64_t value, int digits) {
  // The count falls before the shift uses it, so the highest digit comes first: 0x5d in two digits
  // shifts by 4, then by 0, and gives "5d". Bits above the requested digits are lost.
  while (digits-- > 0)
    append(line, HexDigits[(value >> (4 * digits)) & 0xF]);
}

void appendInteger(ConversionLine& line, std::int32_t value) {
  // Held in 64 bits because the lowest value, -2147483648, has no positive counterpart in 32.
  std::int64_t magnitude = value;
  if (magnitude < 0) {
    append(line, '-');
    magnitude = -magnitude;
  }
  // Ten digits are enough for the largest magnitude, 2147483648. They are produced lowest first
  // and appended in reverse.
  char digits[10];
  int count = 0;
  // The body runs at least once, so that zero is written as "0".
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (count > 0)
    append(line, digits[--count]);
}

// Takes an unsigned byte: as a signed char, 0xFF would be -1 rather than a value above 0x7E.
bool escaped(unsigned char byte) {
  return byte < 0x20 || byte > 0x7E || byte == '\\' || byte == ']';
}

void appendText(ConversionLine& line, const CountedString& text) {
  append(line, '[');
  for (const char ch : text.view()) {
    if (escaped(static_cast<unsigned char>(ch))) {
      append(line, '\\');
      append(line, 'x');
      appendHex(line, static_cast<unsigned char>(ch), 2);
    } else {
      append(line, ch);
    }
  }
  append(line, ']');
}

void appendValue(ConversionLine& line, const Real80Fields& value) {
  append(line, value.negative ? '1' : '0');
  append(line, ':');
  appendHex(line, value.exponent, 4);
  append(line, ':');
  appendHex(line, value.significand, 16);
}

void appendFlags(ConversionLine& line, std::uint16_t flags) {
  appendHex(line, flags, 2);
}

// Reads a line from its start; each read takes what it reads and fails on anything else.
struct Cursor {
  // These point into the line given to the constructor, which must outlive the cursor and every
  // copy of it.
  const char* at;
  const char* end;

  explicit Cursor(const ConversionLine& line) : at(line.chars), end(line.chars + line.length) {}

  bool atEnd() const { return at == end; }
  bool take(char ch) {
    if (at == end || *at != ch)
      return false;
    ++at;
    return true;
  }
  // Gives -1 at the end or on any other character, which stays unread. Only lower-case letters
  // count, as appendHex writes them.
  int hexDigit() {
    if (at == end)
      return -1;
    const char ch = *at;
    const int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                      : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                                               : -1;
    if (digit >= 0)
      ++at;
    return digit;
  }
  // One to `most` hex digits.
  bool hex(std::uint64_t& value, int most) {
    value = 0;
    int count = 0;
    // The count is tested first, so a digit past the limit is not consumed. "3fff" builds 3, 0x3f,
    // 0x3ff, 0x3fff; sixteen digits just fill the 64 bits.
    for (int digit; count < most && (digit = hexDigit()) >= 0; ++count)
      value = value << 4 | static_cast<unsigned>(digit);
    return count > 0;
  }
  bool integer(std::int32_t& value) {
    const bool negative = take('-');
    std::int64_t magnitude = 0;
    int count = 0;
    // Stops after eleven digits, which cannot overflow 64 bits; the range check below then judges
    // the number. `value` is left alone on failure.
    for (; at != end && *at >= '0' && *at <= '9' && count <= 10; ++at, ++count)
      magnitude = magnitude * 10 + (*at - '0');
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    if (count == 0 || signedValue < std::numeric_limits<std::int32_t>::min() ||
        signedValue > std::numeric_limits<std::int32_t>::max())
      return false;
    value = static_cast<std::int32_t>(signedValue);
    return true;
  }
  bool text(CountedString& text) {
    text.count = 0;
    if (!take('['))
      return false;
    // The bracket is looked for before the room is checked, so a text of exactly MaxTextLength
    // bytes is accepted. A bracket inside the text arrives as \x5d and does not end it.
    while (!take(']')) {
      if (at == end || text.count == MaxTextLength)
        return false;
      std::uint64_t byte = static_cast<unsigned char>(*at++);
      if (byte == '\\' && !(take('x') && hex(byte, 2)))
        return false;
      text.chars[text.count++] = static_cast<char>(byte);
    }
    return true;
  }
  bool value(Real80Fields& value) {
    std::uint64_t exponent;
    value.negative = take('1');
    if (!value.negative && !take('0'))
      return false;
    if (!(take(':') && hex(exponent, 4) && take(':') && hex(value.significand, 16)))
      return false;
    // At most four hex digits were read, so the narrowing loses nothing.
    value.exponent = static_cast<std::uint16_t>(exponent);
    return true;
  }
  bool flags(std::uint16_t& flags) {
    std::uint64_t bits;
    if (!hex(bits, 2))
      return false;
    flags = static_cast<std::uint16_t>(bits);
    return true;
  }
};

// The exception flags that a conversion raised, read before anything else computes.
std::uint16_t raisedFlags() {
  return fpuStatusWord() & FpuAllExceptions;
}

// The cursor comes by value, so a refused line leaves the caller's at the start. Nothing is
// appended before the whole request has matched, so a refusal leaves `answer` untouched too.
bool answerTextToReal(Cursor request, ConversionLine& answer) {
  CountedString text;
  if (!(request.take('t') && request.take(' ') && request.text(text) && request.atEnd()))
    return false;
  fpuReset(ConversionControlWord);
  std::int32_t errorPosition;
  const Real80 value = textToReal(text, errorPosition);
  const std::uint16_t flags = raisedFlags();
  appendValue(answer, decodeReal80(value));
  append(answer, ' ');
  appendInteger(answer, errorPosition);
  append(answer, ' ');
  appendFlags(answer, flags);
  return true;
}

bool answerRealToText(Cursor request, ConversionLine& answer) {
  Real80Fields value;
  std::int32_t kind, width, decimals, capacity;
  if (!(request.take('r') && request.take(' ') && request.value(value) && request.take(' ') &&
        request.integer(kind) && request.take(' ') && request.integer(width) && request.take(' ') &&
        request.integer(decimals) && request.take(' ') && request.integer(capacity) &&
        request.atEnd()))
    return false;
  fpuReset(ConversionControlWord);
  CountedString text;
  // The request gives the kind before the width and decimals, while the call takes it after them.
  realToText(test_kit::encodeReal80(value), width, decimals, kind, text, capacity);
  const std::uint16_t flags = raisedFlags();
  appendText(answer, text);
  append(answer, ' ');
  appendFlags(answer, flags);
  return true;
}

}  // namespace

void appendTextToRealRequest(ConversionLine& line, const CountedString& text) {
  append(line, 't');
  append(line, ' ');
  appendText(line, text);
}

void appendRealToTextRequest(ConversionLine& line, const Real80Fields& value, RealKind kind,
                             std::int32_t width, std::int32_t decimals, std::int32_t capacity) {
  append(line, 'r');
  append(line, ' ');
  appendValue(line, value);
  // The order here must be the one in which answerRealToText reads the fields.
  for (const std::int32_t number : {kind, width, decimals, capacity}) {
    append(line, ' ');
    appendInteger(line, number);
  }
}

// `request` and `answer` must be different objects, since the answer is emptied before the request
// is read.
void answerRequest(const ConversionLine& request, ConversionLine& answer) {
  answer.length = 0;
  const Cursor cursor(request);
  if (!answerTextToReal(cursor, answer) && !answerRealToText(cursor, answer))
    append(answer, '?');
}

// The fields are filled as they are read, so after a false result `answer` may be partly
// overwritten.
bool readTextToRealAnswer(const ConversionLine& line, TextToRealAnswer& answer) {
  Cursor cursor(line);
  return cursor.value(answer.value) && cursor.take(' ') && cursor.integer(answer.errorPosition) &&
         cursor.take(' ') && cursor.flags(answer.flags) && cursor.atEnd();
}

bool readRealToTextAnswer(const ConversionLine& line, RealToTextAnswer& answer) {
  Cursor cursor(line);
  return cursor.text(answer.text) && cursor.take(' ') && cursor.flags(answer.flags) &&
         cursor.atEnd();
}
