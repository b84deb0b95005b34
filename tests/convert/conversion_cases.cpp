// Random conversions, one line each: built once on the x87 and once on the software unit
// (tests/support/software_unit), the two programs must print the same bytes.
//
//   conversion_cases SEED COUNT
//
// Each case is a decimal text: its value and error position from textToReal, then the texts
// of realToText for that value and for its quotient by a short number (a full 64-bit
// significand), at a kind, width, decimals and capacity drawn at random, out-of-range ones
// included. Every exception is masked, so that an overflow gives an infinity on both units.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "convert/convert.h"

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

void printValue(Real80 value) {
  const Real80Fields f = decodeReal80(value);
  std::printf(" %d:%04x:%016llx", f.negative, f.exponent,
              static_cast<unsigned long long>(f.significand));
}

void printText(Random& random, Real80 value) {
  const RealKind kind = random.between(-1, 6);
  const std::int32_t width = random.oneIn(8) ? WidthNotGiven : random.between(-2, 40);
  const std::int32_t decimals = random.between(-3, 20);
  const std::int32_t capacity = random.oneIn(10) ? random.between(0, 20) : MaxTextLength;
  CountedString text;
  realToText(value, width, decimals, kind, text, capacity);
  std::printf(" %d,%d,%d,%d[%.*s]", kind, width, decimals, capacity, text.count, text.chars);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: conversion_cases SEED COUNT\n");
    return 2;
  }
  Random random{std::strtoull(argv[1], nullptr, 0)};
  const long count = std::strtol(argv[2], nullptr, 0);
  fpuReset(FpuControlDefault | FpuAllExceptions);
  for (long i = 0; i < count; ++i) {
    const CountedString text = randomText(random);
    std::int32_t errorPosition;
    const Real80 value = textToReal(text, errorPosition);
    std::printf("%.*s ->%d", text.count, text.chars, errorPosition);
    printValue(value);
    printText(random, value);
    std::int32_t divisorError;
    const Real80 divisor = textToReal(shortNumber(random), divisorError);
    const Real80 quotient = value / divisor;
    printValue(quotient);
    printText(random, quotient);
    std::printf("\n");
  }
  return 0;
}
