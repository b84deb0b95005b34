// What Windows fixes for x86-64 and the Linux layer imitates: the x86 thread context of a fault as
// Windows names the registers (every general register 64 bits wide), with the registers that the
// layer carries between the signal's register context and the fault filter; and the callbacks'
// calling convention, the processor's single one.
#pragma once

#include <cstdint>

struct CONTEXT {
  std::uint64_t Rax, Rcx, Rdx, Rbx, Rsp, Rbp, Rsi, Rdi;
  std::uint64_t R8, R9, R10, R11, R12, R13, R14, R15;
  std::uint64_t Rip;
  std::uint32_t EFlags;
  std::uint16_t SegCs, SegSs;
};

#define WINAPI
