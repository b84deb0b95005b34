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

// Continues the thread at `instruction` with SP at `stack` and X29 at `frame`, as the return from
// a signal handler would with those registers: the fault of the software x87 unit resumes so
// (platform/linux/unit_faults.cpp). What lay below `stack` is given up.
[[noreturn]] inline void continueAt(std::uintptr_t stack, std::uintptr_t frame,
                                    std::uintptr_t instruction) {
  asm volatile(
      "mov sp, %0\n\t"
      "mov x29, %1\n\t"
      "br %2" ::"r"(stack),
      "r"(frame), "r"(instruction)
      : "memory");
  __builtin_unreachable();
}
