// The stack switch (runOnStack, platform/stack_switch.h) on x86-64: RSP to the new top, RBP to 0,
// and a call that never comes back.
#pragma once

#include <cstdint>

[[noreturn, gnu::always_inline]] inline void runOnStack(std::uintptr_t top, void (*entry)()) {
  asm volatile(
      "movq %0, %%rsp\n\t"
      "andq $-16, %%rsp\n\t"
      "xorl %%ebp, %%ebp\n\t"
      "call *%1\n\t"
      "ud2" ::"r"(top),
      "r"(entry)
      : "memory");
  __builtin_unreachable();
}

// Continues the thread at `instruction` with RSP at `stack` and RBP at `frame`, as the return from
// a signal handler would with those registers: the fault of the software x87 unit resumes so
// (platform/linux/unit_faults.cpp). What lay below `stack` is given up.
[[noreturn]] inline void continueAt(std::uintptr_t stack, std::uintptr_t frame,
                                    std::uintptr_t instruction) {
  asm volatile(
      "movq %0, %%rsp\n\t"
      "movq %1, %%rbp\n\t"
      "jmp *%2" ::"r"(stack),
      "r"(frame), "r"(instruction)
      : "memory");
  __builtin_unreachable();
}
