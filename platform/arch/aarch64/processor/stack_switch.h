// The stack switch (runOnStack, platform/stack_switch.h) on aarch64: SP to the new top, X29 to 0,
// and a call (BLR) that never comes back.
#pragma once

#include <cstdint>

[[noreturn, gnu::always_inline]] inline void runOnStack(std::uintptr_t top, void (*entry)()) {
  asm volatile(
      "and sp, %0, #-16\n\t"
      "mov x29, #0\n\t"
      "blr %1\n\t"
      "udf #0" ::"r"(top),
      "r"(entry)
      : "memory");
  __builtin_unreachable();
}
