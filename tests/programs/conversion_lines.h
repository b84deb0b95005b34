// The lines of the conversion program (conversion_program.cpp): requests of textToReal and
// realToText, one a line, and the answer to each, one a line in the same order. This is the one
// place that says how they are written: the program, the tests that send it the conversions'
// tables and the random cases (tests/convert) read and write them through what follows.
//
//   request                                  answer
//   t [TEXT]                                 VALUE POSITION FLAGS   textToReal(TEXT)
//   r VALUE KIND WIDTH DECIMALS CAPACITY     [TEXT] FLAGS           realToText(VALUE, ...)
//   any other line                           ?
//
// VALUE is the 80-bit value's fields in hex, sign:exponent:significand, the significand with its
// integer bit (1 is 0:3fff:8000000000000000); POSITION (the error position), KIND, WIDTH,
// DECIMALS and CAPACITY are 32-bit integers in decimal; TEXT is a text's bytes as they are, but
// for a byte below 0x20 or above 0x7E, the backslash and the closing bracket, each written \xHH;
// FLAGS are the six exception flags of the status word that the conversion raised, in hex
// (platform/x87_format.h). Each conversion starts from clear flags with every exception masked,
// so that an overflow gives its infinity and its flag rather than a fault. Fields are separated
// by one space. A line ends at LF; a CR before it is no part of the line (the program ends its
// answers as the run time ends every line, with CR LF).
//
// Nothing here needs a C library: the program links none.
#pragma once

#include <cstdint>

#include "convert/convert.h"

// The longest request: a text of 255 bytes, each one escaped. A longer line is cut to it.
inline constexpr std::int32_t LongestConversionLine = 4 + 4 * MaxTextLength;

struct ConversionLine {
  std::int32_t length = 0;
  char chars[LongestConversionLine];
};

// The control word that every conversion runs under.
inline constexpr std::uint16_t ConversionControlWord = FpuControlDefault | FpuAllExceptions;

// The requests, each appended to `line`.
void appendTextToRealRequest(ConversionLine& line, const CountedString& text);
void appendRealToTextRequest(ConversionLine& line, const Real80Fields& value, RealKind kind,
                             std::int32_t width, std::int32_t decimals, std::int32_t capacity);

// The answer to `request`, in place of what `answer` held.
void answerRequest(const ConversionLine& request, ConversionLine& answer);

// The answers taken apart; false for a line that is no such answer.
struct TextToRealAnswer {
  Real80Fields value;
  std::int32_t errorPosition;
  std::uint16_t flags;
};
struct RealToTextAnswer {
  CountedString text;
  std::uint16_t flags;
};
bool readTextToRealAnswer(const ConversionLine& line, TextToRealAnswer& answer);
bool readRealToTextAnswer(const ConversionLine& line, RealToTextAnswer& answer);
