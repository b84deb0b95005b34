// WebAssembly has no single step: nothing to clear (processor/fault_registers.h).
#pragma once

template <typename Context>
void clearSingleStep(Context&) {}
