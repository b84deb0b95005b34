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
