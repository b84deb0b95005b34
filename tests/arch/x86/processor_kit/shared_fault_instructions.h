// The fault program's instructions that both x86 processors have: integer division, the x87's
// faults, the undefined and the privileged instruction, and the breakpoint. Included by their
// kits' fault_instructions.h, for the fault program alone.
#pragma once

#include "platform/x87/x87.h"
#include "programs/fault_label.h"

namespace {

[[gnu::noinline]] void integerDivideByZero() {
  asm volatile("xorl %%ecx, %%ecx\n\txorl %%edx, %%edx\n\tmovl $1, %%eax\n\t" FAULT_LABEL(
                   "int_divide") "divl %%ecx" ::
                   : "eax", "ecx", "edx");
}

// x87 exceptions strike at the next waiting instruction: each raising operation is followed by
// the labelled fwait within the same asm statement, so that no other x87 instruction (a store
// of the result, say) can come between them.
[[gnu::noinline]] void fpuDivideByZero() {
  asm volatile("fld1\n\tfldz\n\tfdivrp\n\t" FAULT_LABEL("fpu_divide") "fwait" ::: "st", "st(1)");
}

[[gnu::noinline]] void fpuOverflow() {
  static const Real80 huge = 1e4000L;
  asm volatile("fldt %0\n\tfmul %%st(0), %%st\n\t" FAULT_LABEL("fpu_overflow") "fwait"
               :
               : "m"(huge)
               : "st");
}

[[gnu::noinline]] void fpuInvalid() {
  asm volatile("fldz\n\tfdiv %%st(0), %%st\n\t" FAULT_LABEL("fpu_invalid") "fwait" ::: "st");
}

// The ninth push finds the register stack full: invalid operation with stack fault. An emulated
// x87 that does not model register-stack overflow gets the same flags through its environment,
// so the fault that strikes at the labelled fwait is a stack fault either way.
[[gnu::noinline]] void fpuStackFault() {
  std::uint16_t environment[14];
  asm volatile(
      "fld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\t"
      "fnstenv %0\n\t"
      "orw %1, 4%0\n\t"  // the flags into the saved status word
      "fldenv %0\n\t" FAULT_LABEL("fpu_stack") "fwait"
      : "+m"(environment)
      : "i"(FpuInvalid | FpuStackFault | FpuErrorSummary)
      : "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
}

[[gnu::noinline]] void illegalInstruction() {
  asm volatile(FAULT_LABEL("illegal") "ud2");
}

[[gnu::noinline]] void privilegedInstruction() {
  asm volatile(FAULT_LABEL("privileged") "hlt");
}

[[gnu::noinline]] void breakpoint() {
  asm volatile("int3");
}

}  // namespace
