// The fault program's instructions that are the processor's own, on i386. Included by the fault
// program alone.
#pragma once

#include <cstdint>

#include "processor_kit/shared_fault_instructions.h"
#include "programs/fault_label.h"

namespace {

[[gnu::noinline]] void accessViolation() {
  asm volatile("xorl %%eax, %%eax\n\t" FAULT_LABEL("access") "movl $1, (%%eax)" ::
                   : "eax", "memory");
}

// INTO is a trap: the processor reports the instruction after it.
[[gnu::noinline]] void integerOverflow() {
  asm volatile("movl $0x7fffffff, %%eax\n\taddl $1, %%eax\n\tinto\n\t" FAULT_LABEL("into") "nop" ::
                   : "eax", "cc");
}

[[gnu::noinline]] void boundRange() {
  static std::int32_t bounds[2] = {0, 10};
  asm volatile("movl $20, %%eax\n\t" FAULT_LABEL("bound") "bound %%eax, %0" ::"m"(bounds) : "eax");
}

// The trap flag traps after the instruction that follows the one that set it.
[[gnu::noinline]] void singleStep() {
  asm volatile(
      "pushfl\n\torl $0x100, (%%esp)\n\tpopfl\n\tnop\n\t" FAULT_LABEL("single_step") "nop" ::
          : "cc");
}

// A division by zero with the stack pointer `bytes` (0 to 15) below a 16-byte boundary: a
// fault can strike at any stack depth, not only where a call would keep the alignment.
[[gnu::noinline]] void divideOnShiftedStack(std::int32_t bytes) {
  asm volatile(
      "andl $-16, %%esp\n\tsubl %0, %%esp\n\txorl %%ecx, %%ecx\n\txorl %%edx, %%edx\n\t"
      "movl $1, %%eax\n\tdivl %%ecx" ::"r"(bytes)
      : "eax", "ecx", "edx");
}

// A fault with no frame to report from is left to the platform.
[[gnu::noinline]] void faultWithoutFrame() {
  asm volatile(
      "pushl %%ebp\n\txorl %%ebp, %%ebp\n\txorl %%eax, %%eax\n\tmovl $1, (%%eax)\n\tpopl %%ebp" ::
          : "eax", "memory");
}

}  // namespace
