/*
 * Changes the unit's state only through whole resets, which also drop raised flags.
 */
#include "support/fpu_state.h"

namespace test_kit {

void fpuClearExceptions() {
  fpuReset(fpuControlWord());
}

MaskedFpu::MaskedFpu() {
  fpuReset(FpuControlDefault | FpuAllExceptions);
}

MaskedFpu::~MaskedFpu() {
  fpuReset(FpuControlInitial);
}

std::uint16_t MaskedFpu::takeFlags() {
  // Read first, because the clearing below wipes these flags.
  const std::uint16_t flags = fpuStatusWord() & FpuAllExceptions;
  fpuClearExceptions();
  return flags;
}

}  // namespace test_kit
