// The call of the main program on x86-64, on a stack aligned to 16 bytes and with a frame
// pointer of 0. It is always inlined: the main program's return address must lie in
// startProgram, whose frame the backtrace ends at.
#pragma once

#include "program/program.h"

[[gnu::always_inline]] [[noreturn]] inline void enterMainProgram() {
  asm volatile(
      "andq $-16, %%rsp\n\t"
      "xorl %%ebp, %%ebp\n\t"
      "call %c0\n\t"
      "ud2" ::"i"(mainProgram)
      : "memory");
  __builtin_unreachable();
}
