// The thread context of a fault as the Linux layer gives it to the fault filter on riscv64, for
// which Windows defines none: the program counter, then the registers X1 to X31 under the
// names of the processor's calling convention, where X8 is the frame pointer. The callbacks'
// calling convention is the processor's single one.
#pragma once

#include <cstddef>
#include <cstdint>

struct CONTEXT {
  std::uint32_t ContextFlags;
  std::uint64_t Pc;
  std::uint64_t Ra, Sp, Gp, Tp, T0, T1, T2, Fp, S1, A0, A1, A2, A3, A4, A5, A6, A7;
  std::uint64_t S2, S3, S4, S5, S6, S7, S8, S9, S10, S11, T3, T4, T5, T6;
};
// The program counter and X1 to X31 are one block of 32 words, in the kernel's order.
static_assert(offsetof(CONTEXT, T6) - offsetof(CONTEXT, Pc) == 31 * sizeof(std::uint64_t));

#define WINAPI
