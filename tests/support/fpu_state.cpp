#include "support/fpu_state.h"

namespace test_kit {

std::uint16_t fpuControlWord() {
  std::uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

void fpuSetControlWord(std::uint16_t controlWord) {
  asm volatile("fldcw %0" : : "m"(controlWord));
}

std::uint16_t fpuStatusWord() {
  std::uint16_t word;
  asm volatile("fnstsw %0" : "=m"(word));
  return word;
}

void fpuClearExceptions() {
  asm volatile("fnclex");
}

MaskedFpu::MaskedFpu() {
  fpuReset(FpuControlDefault | FpuAllExceptions);
}

MaskedFpu::~MaskedFpu() {
  fpuReset(FpuControlInitial);
}

std::uint16_t MaskedFpu::takeFlags() {
  const std::uint16_t flags = fpuStatusWord() & FpuAllExceptions;
  fpuClearExceptions();
  return flags;
}

}  // namespace test_kit
