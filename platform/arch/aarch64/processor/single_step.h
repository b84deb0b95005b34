// PSTATE.SS in the saved Cpsr, which makes the processor step one instruction and trap: cleared
// once its trap has struck (processor/fault_registers.h).
#pragma once

#include <cstdint>

template <typename Context>
void clearSingleStep(Context& context) {
  context.Cpsr &= ~(std::uint32_t{1} << 21);
}
