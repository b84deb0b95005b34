// Only a debugger steps a riscv64 thread, and through ptrace: nothing to clear
// (processor/fault_registers.h).
#pragma once

template <typename Context>
void clearSingleStep(Context&) {}
