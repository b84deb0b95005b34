// The stack switch (runOnStack, platform/stack_switch.h) on i386: ESP to the new top, EBP to 0, and
// a call that never comes back.
#pragma once

#include <cstdint>

[[noreturn, gnu::always_inline]] inline void runOnStack(std::uintptr_t top, void (*entry)()) {
  asm volatile(
      "movl %0, %%esp\n\t"
      "andl $-16, %%esp\n\t"
      "xorl %%ebp, %%ebp\n\t"
      "call *%1\n\t"
      "ud2" ::"r"(top),
      "r"(entry)
      : "memory");
  __builtin_unreachable();
}

// Continues the thread at `instruction` with ESP at `stack` and EBP at `frame`, as the return from
// a signal handler would with those registers: the fault of the software x87 unit resumes so
// (platform/linux/unit_faults.cpp). What lay below `stack` is given up.
[[noreturn]] inline void continueAt(std::uintptr_t stack, std::uintptr_t frame,
                                    std::uintptr_t instruction) {
  asm volatile(
      "movl %0, %%esp\n\t"
      "movl %1, %%ebp\n\t"
      "jmp *%2" ::"r"(stack),
      "r"(frame), "r"(instruction)
      : "memory");
  __builtin_unreachable();
}
