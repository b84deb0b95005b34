// The fault program's instructions that are the processor's own, on riscv64. Included by the
// fault program alone.
#pragma once

#include <cstdint>

#include "programs/fault_label.h"

namespace {

// Every register that a call may change, for the calls made from asm below.
#define CALL_CLOBBERS                                                                              \
  "ra", "t0", "t1", "t2", "t3", "t4", "t5", "t6", "a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7",  \
      "ft0", "ft1", "ft2", "ft3", "ft4", "ft5", "ft6", "ft7", "ft8", "ft9", "ft10", "ft11", "fa0", \
      "fa1", "fa2", "fa3", "fa4", "fa5", "fa6", "fa7", "memory"

[[gnu::noinline]] void accessViolation() {
  asm volatile("li t0, 0\n\t" FAULT_LABEL("access") "sw zero, 0(t0)" ::: "t0", "memory");
}

// DIV and DIVU give all ones for a divisor of 0: no fault.
constexpr void (*integerDivideByZero)() = nullptr;

// The software x87 unit faults on an unmasked exception at the call of the operation (JAL), with
// its two Real80 operands in A0-A1 and A2-A3 (processor_kit/unit_fault_instructions.h).
#define CALL_REAL80_OPERATION(label, operation, significandA, exponentA, significandB, exponentB) \
  asm volatile("li a0, " significandA "\n\tslli a0, a0, 48\n\tli a1, " exponentA                  \
               "\n\tli a2, " significandB "\n\tslli a2, a2, 48\n\tli a3, " exponentB              \
               "\n\t" FAULT_LABEL(label) "call " operation ::                                     \
                   : CALL_CLOBBERS)

// The 32-bit word of zeros is illegal in every mode.
[[gnu::noinline]] void illegalInstruction() {
  asm volatile(FAULT_LABEL("illegal") ".4byte 0");
}

// SSTATUS, the supervisor's status register, which the user's mode may not read.
[[gnu::noinline]] void privilegedInstruction() {
  asm volatile(FAULT_LABEL("privileged") "csrr t0, sstatus" ::: "t0");
}

[[gnu::noinline]] void breakpoint() {
  asm volatile("ebreak");
}

// An access violation with the stack pointer `bytes` (0 to 15) below a 16-byte boundary.
// (Division by zero, the x86 processors' case, does not fault here.)
[[gnu::noinline]] void divideOnShiftedStack(std::int32_t bytes) {
  asm volatile("andi t0, sp, -16\n\tsub sp, t0, %0\n\tli t1, 0\n\tsw zero, 0(t1)" ::"r"(
                   static_cast<std::int64_t>(bytes))
               : "t0", "t1", "memory");
}

// A fault with no frame to report from is left to the platform.
[[gnu::noinline]] void faultWithoutFrame() {
  asm volatile("mv t2, s0\n\tli s0, 0\n\tli t0, 0\n\tsw zero, 0(t0)\n\tmv s0, t2" ::
                   : "t0", "t2", "memory");
}

}  // namespace

#include "processor_kit/unit_fault_instructions.h"
