// The stack switch (runOnStack, platform/stack_switch.h) on riscv64: SP to the new top, the frame
// pointer S0 to 0, and a call (JALR) that never comes back.
#pragma once

#include <cstdint>

[[noreturn, gnu::always_inline]] inline void runOnStack(std::uintptr_t top, void (*entry)()) {
  asm volatile(
      "andi sp, %0, -16\n\t"
      "li s0, 0\n\t"
      "jalr %1\n\t"
      "unimp" ::"r"(top),
      "r"(entry)
      : "memory");
  __builtin_unreachable();
}

// Continues the thread at `instruction` with SP at `stack` and S0 at `frame`, as the return from
// a signal handler would with those registers: the fault of the software x87 unit resumes so
// (platform/linux/unit_faults.cpp). What lay below `stack` is given up.
[[noreturn]] inline void continueAt(std::uintptr_t stack, std::uintptr_t frame,
                                    std::uintptr_t instruction) {
  asm volatile(
      "mv sp, %0\n\t"
      "mv s0, %1\n\t"
      "jr %2" ::"r"(stack),
      "r"(frame), "r"(instruction)
      : "memory");
  __builtin_unreachable();
}
