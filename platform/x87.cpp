#include "platform/x87.h"

#include <cstring>

// The value's ten bytes: the significand, then the sign bit above the 15-bit exponent.
Real80Fields decodeReal80(Real80 value) {
  std::uint64_t significand;
  std::uint16_t signExponent;
  std::memcpy(&significand, &value, sizeof significand);
  std::memcpy(&signExponent, reinterpret_cast<const char*>(&value) + sizeof significand,
              sizeof signExponent);
  return {(signExponent & 0x8000) != 0, static_cast<std::uint16_t>(signExponent & 0x7FFF),
          significand};
}

Real80 encodeReal80(const Real80Fields& fields) {
  const std::uint16_t signExponent =
      static_cast<std::uint16_t>((fields.negative ? 0x8000 : 0) | (fields.exponent & 0x7FFF));
  Real80 value = 0;
  std::memcpy(&value, &fields.significand, sizeof fields.significand);
  std::memcpy(reinterpret_cast<char*>(&value) + sizeof fields.significand, &signExponent,
              sizeof signExponent);
  return value;
}

void fpuReset(std::uint16_t controlWord) {
  asm volatile("fninit\n\tfldcw %0" : : "m"(controlWord));
}

std::uint16_t fpuControlWord() {
  std::uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

void fpuSetControlWord(std::uint16_t controlWord) {
  asm volatile("fldcw %0" : : "m"(controlWord));
}

void fpuClearExceptions() {
  asm volatile("fnclex");
}

std::uint16_t fpuStatusWord() {
  std::uint16_t word;
  asm volatile("fnstsw %0" : "=m"(word));
  return word;
}

// Each truncation runs under a control word that rounds toward zero and masks every exception,
// so it neither faults nor depends on the caller's rounding mode.
namespace {
std::uint16_t enterTruncation() {
  const std::uint16_t saved = fpuControlWord();
  fpuSetControlWord(saved | FpuRoundTowardZero | FpuAllExceptions);
  return saved;
}
}  // namespace

Real80 truncToInteger(Real80 value) {
  const std::uint16_t saved = enterTruncation();
  Real80 result;
  asm volatile("frndint" : "=t"(result) : "0"(value));
  fpuClearExceptions();
  fpuSetControlWord(saved);
  return result;
}

Real80 fractionOf(Real80 value) {
  const std::uint16_t saved = enterTruncation();
  Real80 whole;
  asm volatile("frndint" : "=t"(whole) : "0"(value));
  Real80 fraction = value - whole;
  asm volatile("" : "+t"(fraction));  // the subtraction stays inside the masked window
  fpuClearExceptions();
  fpuSetControlWord(saved);
  return fraction;
}

std::int64_t truncToInt64(Real80 value) {
  const std::uint16_t saved = enterTruncation();
  std::int64_t result;
  asm volatile("fistpll %0" : "=m"(result) : "t"(value) : "st");
  fpuSetControlWord(saved);
  return result;
}
