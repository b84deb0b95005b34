// Random conversions, as requests of the conversion program (programs/conversion_lines.h): built
// once on the x87 and once on the software unit (tests/support/software_unit), the two programs
// must print the same bytes, and a conversion program that answers the x87 build's requests must
// give the x87 build's answers (conversions_agree.sh).
//
//   conversion_cases SEED COUNT             each request, a TAB and this build's answer
//   conversion_cases --requests SEED COUNT  the requests alone
//
// Each case is a decimal text, whose value and error position textToReal gives, then realToText
// of that value and of its quotient by a short number (a full 64-bit significand), at a kind,
// width, decimals and capacity drawn at random, out-of-range ones included: three requests,
// whose values this build computes. Every exception is masked, so that an overflow gives an
// infinity on both units.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "convert/convert.h"
#include "programs/conversion_lines.h"

namespace {

struct Random {
  std::uint64_t state;

  std::uint64_t next() {  // splitmix64
    std::uint64_t z = (state += 0x9E3779B97F4A7C15);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
  }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  int between(int low, int high) { return low + below(high - low + 1); }
  bool oneIn(int n) { return below(n) == 0; }
};

void appendDigits(Random& random, CountedString& text, int count) {
  for (int i = 0; i < count && text.count < MaxTextLength; ++i)
    text.chars[text.count++] = static_cast<char>('0' + random.below(10));
}

void append(CountedString& text, char ch) {
  if (text.count < MaxTextLength)
    text.chars[text.count++] = ch;
}

// Mostly numbers of every shape: a few digits (the halfway points of short decimals), long
// digit strings (a rounded accumulator), exponents up to and past the range; now and then a
// stray character.
CountedString randomText(Random& random) {
  CountedString text;
  text.count = 0;
  for (int blanks = random.below(3); blanks > 0; --blanks)
    append(text, ' ');
  if (random.oneIn(3))
    append(text, random.oneIn(2) ? '-' : '+');
  const int longest = random.oneIn(4) ? 30 : 6;
  appendDigits(random, text, random.between(random.oneIn(8) ? 0 : 1, longest));
  if (random.oneIn(2)) {
    append(text, '.');
    appendDigits(random, text, random.between(0, longest));
  }
  if (random.oneIn(3)) {
    append(text, random.oneIn(2) ? 'E' : 'e');
    if (random.oneIn(2))
      append(text, random.oneIn(2) ? '-' : '+');
    const int exponent = random.oneIn(20) ? random.between(4900, 5000) : random.between(0, 60);
    char digits[8];
    const int length = std::snprintf(digits, sizeof digits, "%d", exponent);
    for (int i = 0; i < length; ++i)
      append(text, digits[i]);
  }
  if (text.count > 0 && random.oneIn(50))
    text.chars[random.below(text.count)] = 'x';
  return text;
}

// A divisor of one or two digits, or a tenth of one: the quotient keeps the magnitude of the
// value, with a full 64-bit significand.
CountedString shortNumber(Random& random) {
  CountedString text;
  text.count = 0;
  appendDigits(random, text, random.between(1, 2));
  if (random.oneIn(3)) {
    append(text, '.');
    appendDigits(random, text, 1);
  }
  return text;
}

// Writes a request, and this build's answer to it where asked for.
void print(const ConversionLine& request, bool withAnswer) {
  std::printf("%.*s", request.length, request.chars);
  if (withAnswer) {
    ConversionLine answer;
    answerRequest(request, answer);
    std::printf("\t%.*s", answer.length, answer.chars);
  }
  std::printf("\n");
}

void printTextToReal(const CountedString& text, bool withAnswer) {
  ConversionLine request;
  appendTextToRealRequest(request, text);
  print(request, withAnswer);
}

void printRealToText(Random& random, Real80 value, bool withAnswer) {
  const RealKind kind = random.between(-1, 6);
  const std::int32_t width = random.oneIn(8) ? WidthNotGiven : random.between(-2, 40);
  const std::int32_t decimals = random.between(-3, 20);
  const std::int32_t capacity = random.oneIn(10) ? random.between(0, 20) : MaxTextLength;
  ConversionLine request;
  appendRealToTextRequest(request, decodeReal80(value), kind, width, decimals, capacity);
  print(request, withAnswer);
}

}  // namespace

int main(int argc, char** argv) {
  const bool withAnswers = !(argc == 4 && std::strcmp(argv[1], "--requests") == 0);
  if (argc != (withAnswers ? 3 : 4)) {
    std::fprintf(stderr, "usage: conversion_cases [--requests] SEED COUNT\n");
    return 2;
  }
  Random random{std::strtoull(argv[argc - 2], nullptr, 0)};
  const long count = std::strtol(argv[argc - 1], nullptr, 0);
  fpuReset(ConversionControlWord);
  for (long i = 0; i < count; ++i) {
    const CountedString text = randomText(random);
    std::int32_t errorPosition;
    const Real80 value = textToReal(text, errorPosition);
    printTextToReal(text, withAnswers);
    printRealToText(random, value, withAnswers);
    std::int32_t divisorError;
    const Real80 divisor = textToReal(shortNumber(random), divisorError);
    printRealToText(random, value / divisor, withAnswers);
  }
  return 0;
}
