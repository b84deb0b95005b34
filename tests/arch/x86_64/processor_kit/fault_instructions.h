// The fault program's instructions that are the processor's own, on x86-64. Included by the
// fault program alone.
#pragma once

#include <cstdint>

#include "processor_kit/shared_fault_instructions.h"
#include "programs/fault_label.h"

namespace {

[[gnu::noinline]] void accessViolation() {
  asm volatile("xorl %%eax, %%eax\n\t" FAULT_LABEL("access") "movl $1, (%%rax)" ::
                   : "rax", "memory");
}

// INTO and BOUND do not exist in 64-bit mode (their opcodes are invalid there, or a prefix of
// other instructions): these cases have no instruction to run, and the program carries on.
constexpr void (*integerOverflow)() = nullptr;
constexpr void (*boundRange)() = nullptr;

// The trap flag traps after the instruction that follows the one that set it.
[[gnu::noinline]] void singleStep() {
  asm volatile(
      "pushfq\n\torq $0x100, (%%rsp)\n\tpopfq\n\tnop\n\t" FAULT_LABEL("single_step") "nop" ::
          : "cc");
}

// A division by zero with the stack pointer `bytes` (0 to 15) below a 16-byte boundary: a
// fault can strike at any stack depth, not only where a call would keep the alignment.
[[gnu::noinline]] void divideOnShiftedStack(std::int32_t bytes) {
  asm volatile(
      "andq $-16, %%rsp\n\tsubq %0, %%rsp\n\txorl %%ecx, %%ecx\n\txorl %%edx, %%edx\n\t"
      "movl $1, %%eax\n\tdivl %%ecx" ::"r"(static_cast<std::int64_t>(bytes))
      : "rax", "rcx", "rdx");
}

// A fault with no frame to report from is left to the platform.
[[gnu::noinline]] void faultWithoutFrame() {
  asm volatile(
      "pushq %%rbp\n\txorl %%ebp, %%ebp\n\txorl %%eax, %%eax\n\tmovl $1, (%%rax)\n\tpopq %%rbp" ::
          : "rax", "memory");
}

}  // namespace
