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
