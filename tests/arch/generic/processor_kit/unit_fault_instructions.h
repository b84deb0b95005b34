// The fault program's cases of a processor without an x87, whose software unit faults at the call
// of the operation, and without the x86 instructions INTO and BOUND: included by the processor's
// fault_instructions.h once it defines CALL_REAL80_OPERATION(label, operation, significandA,
// exponentA, significandB, exponentB), which calls the operation from asm, with its two Real80
// operands in the argument registers (significand, then sign and exponent), so that the call
// carries the label.
#pragma once

namespace {

// 1 / 0: division by zero.
[[gnu::noinline]] void fpuDivideByZero() {
  CALL_REAL80_OPERATION("fpu_divide", "_Zdv6Real80S_", "0x8000", "0x3FFF", "0", "0");
}

// The largest power of two times itself: overflow.
[[gnu::noinline]] void fpuOverflow() {
  CALL_REAL80_OPERATION("fpu_overflow", "_Zml6Real80S_", "0x8000", "0x7FFE", "0x8000", "0x7FFE");
}

// 0 / 0: invalid operation.
[[gnu::noinline]] void fpuInvalid() {
  CALL_REAL80_OPERATION("fpu_invalid", "_Zdv6Real80S_", "0", "0", "0", "0");
}

// The software unit has no register stack to overflow.
constexpr void (*fpuStackFault)() = nullptr;

// Neither INTO nor BOUND, and a program cannot step itself: a debugger steps a thread, through
// ptrace.
constexpr void (*integerOverflow)() = nullptr;
constexpr void (*boundRange)() = nullptr;
constexpr void (*singleStep)() = nullptr;

}  // namespace
