// textToReal on arbitrary counted strings (the first 255 bytes of the input are the text).
//
// Invariants checked on every input:
// - the error position is 0 or lies within 1 to n + 1;
// - on failure the value is +0.0, bit for bit;
// - nothing past character n is read: the text ends right at an inaccessible page;
// - the value, the error position and the overflow agree bit for bit with a plain model of the
//   number syntax and the digit-by-digit arithmetic, written step by step from the conversion's
//   definition and run under the same control word;
// - only an overflow may raise an exception that the program's control word leaves unmasked
//   (an invalid operation may follow it, from 0 x inf); division by zero never happens.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "convert/convert.h"
#include "fuzz/fuzz_support.h"
#include "support/fpu_state.h"
#include "support/printable.h"
#include "support/real80_fields.h"

namespace {

using fuzzing::fail;

struct Conversion {
  Real80 value;
  std::int32_t errorPosition;
  std::uint16_t flags;
};

// The model: the accepted syntax and the arithmetic of the conversion, in its own words. The
// exponent is gathered without limit in 64 bits and then held at 5000: every exponent from 4933
// on overflows the power of ten, so the held value gives the same power.
class Model {
 public:
  Model(const unsigned char* text, std::int32_t count) : text_(text), count_(count) {}

  Conversion convert(test_kit::MaskedFpu& fpu) {
    fpu.takeFlags();
    std::int32_t errorPosition = 0;
    const Real80 value = run(errorPosition);
    return {value, errorPosition, fpu.takeFlags()};
  }

 private:
  bool remains() const { return position_ <= count_; }
  unsigned char current() const { return text_[position_ - 1]; }
  bool atDigit() const { return remains() && current() >= '0' && current() <= '9'; }
  bool at(unsigned char ch) const { return remains() && current() == ch; }

  Real80 run(std::int32_t& errorPosition) {
    volatile Real80 ten = 10.0L;  // every operation below stays one rounded x87 operation
    volatile Real80 sign = 1.0L;
    while (at('\t') || at(' '))
      ++position_;
    if (at('+')) {
      ++position_;
    } else if (at('-')) {
      sign = -1.0L;
      ++position_;
    }
    Real80 accumulator = 0.0L;
    bool digits = false;
    while (atDigit()) {
      accumulator = accumulator * ten + (current() - '0');
      digits = true;
      ++position_;
    }
    if (at('.')) {
      ++position_;
      Real80 scale = 1.0L;
      while (atDigit()) {
        accumulator = accumulator * ten + (current() - '0');
        scale = scale * ten;
        digits = true;
        ++position_;
      }
      accumulator = accumulator / scale;
    }
    if (!digits) {
      errorPosition = position_;
      return 0.0L;
    }
    std::int64_t exponent = 0;
    bool negativeExponent = false;
    if (at('E') || at('e')) {
      ++position_;
      if (at('+')) {
        ++position_;
      } else if (at('-')) {
        negativeExponent = true;
        ++position_;
      }
      if (!atDigit()) {
        errorPosition = position_;
        return 0.0L;
      }
      while (atDigit()) {
        exponent = std::min<std::int64_t>(exponent * 10 + (current() - '0'), 1000000000);
        ++position_;
      }
    }
    Real80 power = 1.0L;
    for (std::int64_t i = 0; i < std::min<std::int64_t>(exponent, 5000); ++i)
      power = power * ten;
    accumulator = negativeExponent ? accumulator / power : accumulator * power;
    if (remains()) {
      errorPosition = position_;
      return 0.0L;
    }
    return accumulator * sign;
  }

  const unsigned char* text_;
  std::int32_t count_;
  std::int32_t position_ = 1;
};

void checkAgainstModel(const CountedString& text, const Conversion& actual,
                       const Conversion& expected) {
  const std::string shownText = test_kit::printable(text.view());
  const char* shown = shownText.c_str();
  const Real80Fields got = decodeReal80(actual.value);
  const Real80Fields want = decodeReal80(expected.value);
  if (actual.errorPosition != expected.errorPosition)
    fail("error position", "text \"%s\" (n=%d): position %d, the syntax says %d", shown, text.count,
         actual.errorPosition, expected.errorPosition);
  if (!(got == want))
    fail("value bits", "text \"%s\": %s, the arithmetic says %s", shown,
         test_kit::real80Text(got).c_str(), test_kit::real80Text(want).c_str());
  if ((actual.flags & test_kit::FpuFaultingFlags) != (expected.flags & test_kit::FpuFaultingFlags))
    fail("exceptions", "text \"%s\": flags %#x, the arithmetic raises %#x", shown, actual.flags,
         expected.flags);
}

void checkOnItsOwn(const CountedString& text, const Conversion& actual) {
  const std::string shownText = test_kit::printable(text.view());
  const char* shown = shownText.c_str();
  if (actual.errorPosition < 0 || actual.errorPosition > text.count + 1)
    fail("error position range", "text \"%s\" (n=%d): position %d", shown, text.count,
         actual.errorPosition);
  const Real80Fields fields = decodeReal80(actual.value);
  if (actual.errorPosition != 0 && !(fields == test_kit::PlusZero))
    fail("failure value", "text \"%s\": position %d with value %s", shown, actual.errorPosition,
         test_kit::real80Text(fields).c_str());
  if (actual.flags & FpuZeroDivide)
    fail("division by zero", "text \"%s\"", shown);
  if ((actual.flags & FpuInvalid) && !(actual.flags & FpuOverflow))
    fail("invalid operation without an overflow", "text \"%s\"", shown);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::addDefaultFlags(argc, argv, {"-max_len=255"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int count = static_cast<int>(std::min<std::size_t>(size, MaxTextLength));
  CountedString& text = test_kit::countedStringWithCapacity(fuzzing::guardedPage(), count);
  text.count = static_cast<std::uint8_t>(count);
  std::copy(data, data + count, text.chars);

  test_kit::MaskedFpu fpu;
  fpu.takeFlags();
  Conversion actual{};
  actual.value = textToReal(text, actual.errorPosition);
  actual.flags = fpu.takeFlags();
  checkOnItsOwn(text, actual);
  checkAgainstModel(text, actual, Model(data, count).convert(fpu));
  return 0;
}
