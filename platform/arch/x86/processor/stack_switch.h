// The stack switch (runOnStack, platform/stack_switch.h) on x86: the stack pointer to the new top,
// the frame pointer to 0, and a call that never comes back. The stack and frame pointers are the
// registers of the processor's word, moved by the instructions of its width
// (processor/machine_word.h): ESP and EBP with movl on i386, RSP and RBP with movq on x86-64.
// Clearing EBP clears RBP as well.
#pragma once

#include <cstdint>

#include "processor/machine_word.h"

[[noreturn, gnu::always_inline]] inline void runOnStack(std::uintptr_t top, void (*entry)()) {
  asm volatile("mov" MACHINE_WORD_SUFFIX " %0, %%" MACHINE_WORD_REGISTER_PREFIX
               "sp\n\t"
               "and" MACHINE_WORD_SUFFIX " $-16, %%" MACHINE_WORD_REGISTER_PREFIX
               "sp\n\t"
               "xorl %%ebp, %%ebp\n\t"
               "call *%1\n\t"
               "ud2" ::"r"(top),
               "r"(entry)
               : "memory");
  __builtin_unreachable();
}

// Continues the thread at `instruction` with the stack pointer at `stack` and the frame pointer at
// `frame`, as the return from a signal handler would with those registers: the fault of the
// software x87 unit resumes so (platform/linux/unit_faults.cpp). What lay below `stack` is given
// up.
[[noreturn]] inline void continueAt(std::uintptr_t stack, std::uintptr_t frame,
                                    std::uintptr_t instruction) {
  asm volatile("mov" MACHINE_WORD_SUFFIX " %0, %%" MACHINE_WORD_REGISTER_PREFIX
               "sp\n\t"
               "mov" MACHINE_WORD_SUFFIX " %1, %%" MACHINE_WORD_REGISTER_PREFIX
               "bp\n\t"
               "jmp *%2" ::"r"(stack),
               "r"(frame), "r"(instruction)
               : "memory");
  __builtin_unreachable();
}
