// What Windows fixes for ARM64 and the Linux layer imitates: the thread context of a fault as
// Windows names the registers (X0 to X28, the frame pointer X29, the link register X30, the stack
// pointer and the program counter, and PSTATE as Cpsr), with the registers that the layer carries
// between the signal's register context and the fault filter; and the callbacks' calling
// convention, the processor's single one.
#pragma once

#include <cstdint>

struct CONTEXT {
  std::uint32_t ContextFlags;
  std::uint32_t Cpsr;
  std::uint64_t X[29];
  std::uint64_t Fp, Lr, Sp, Pc;
};

#define WINAPI
