// The fault program's instructions that are the processor's own, on aarch64. Included by the
// fault program alone.
#pragma once

#include <cstdint>

#include "programs/fault_label.h"

namespace {

// Every register that a call may change, for the calls made from asm below.
#define CALL_CLOBBERS                                                                            \
  "x0", "x1", "x2", "x3", "x4", "x5", "x6", "x7", "x8", "x9", "x10", "x11", "x12", "x13", "x14", \
      "x15", "x16", "x17", "x30", "v0", "v1", "v2", "v3", "v4", "v5", "v6", "v7", "v16", "v17",  \
      "v18", "v19", "v20", "v21", "v22", "v23", "v24", "v25", "v26", "v27", "v28", "v29", "v30", \
      "v31", "cc", "memory"

[[gnu::noinline]] void accessViolation() {
  asm volatile("mov x9, #0\n\t" FAULT_LABEL("access") "str wzr, [x9]" ::: "x9", "memory");
}

// SDIV and UDIV give 0 for a divisor of 0: no fault.
constexpr void (*integerDivideByZero)() = nullptr;

// The software x87 unit faults on an unmasked exception at the call of the operation (BL), with
// its two Real80 operands in X0-X1 and X2-X3 (processor_kit/unit_fault_instructions.h).
#define CALL_REAL80_OPERATION(label, operation, significandA, exponentA, significandB, exponentB) \
  asm volatile("mov x0, #" significandA "\n\tlsl x0, x0, #48\n\tmov x1, #" exponentA              \
               "\n\tmov x2, #" significandB "\n\tlsl x2, x2, #48\n\tmov x3, #" exponentB          \
               "\n\t" FAULT_LABEL(label) "bl " operation ::                                       \
                   : CALL_CLOBBERS)

[[gnu::noinline]] void illegalInstruction() {
  asm volatile(FAULT_LABEL("illegal") "udf #0");
}

// SCTLR_EL1, the system control register of EL1, which EL0 may not read.
[[gnu::noinline]] void privilegedInstruction() {
  asm volatile(FAULT_LABEL("privileged") "mrs x9, sctlr_el1" ::: "x9");
}

[[gnu::noinline]] void breakpoint() {
  asm volatile("brk #0");
}

// An access violation with the stack pointer `bytes` (0 to 15) below a 16-byte boundary: no
// access through SP, which the processor may check for alignment, comes between the shift and
// the fault. (Division by zero, the x86 processors' case, does not fault here.)
[[gnu::noinline]] void divideOnShiftedStack(std::int32_t bytes) {
  asm volatile(
      "mov x9, sp\n\tand x9, x9, #-16\n\tsub sp, x9, %0\n\tmov x10, #0\n\tstr wzr, [x10]" ::"r"(
          static_cast<std::int64_t>(bytes))
      : "x9", "x10", "memory");
}

// A fault with no frame to report from is left to the platform.
[[gnu::noinline]] void faultWithoutFrame() {
  asm volatile("mov x10, x29\n\tmov x29, #0\n\tmov x9, #0\n\tstr wzr, [x9]\n\tmov x29, x10" ::
                   : "x9", "x10", "memory");
}

}  // namespace

#include "processor_kit/unit_fault_instructions.h"
