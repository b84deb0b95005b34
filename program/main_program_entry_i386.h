// The call of the main program on i386, on a stack aligned to 16 bytes and with a frame pointer
// of 0. It is always inlined: the main program's return address must lie in startProgram, whose
// frame the backtrace ends at. The call names the main program through an operand, so that it
// gets the label the target gives C names.
#pragma once

#include "program/program.h"

[[gnu::always_inline]] [[noreturn]] inline void enterMainProgram() {
  asm volatile(
      "andl $-16, %%esp\n\t"
      "xorl %%ebp, %%ebp\n\t"
      "call %c0\n\t"
      "ud2" ::"i"(mainProgram)
      : "memory");
  __builtin_unreachable();
}
