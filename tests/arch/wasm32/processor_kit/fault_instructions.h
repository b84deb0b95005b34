// The fault program's instructions that are the processor's own, on wasm32. Included by the fault
// program alone. WebAssembly code carries no labels: each case's routine holds its faulting
// instruction and nothing else that faults, and the test finds the fault by that routine
// (processor_kit/fault_cases.h).
#pragma once

#include <cstdint>

#include "platform/real80.h"

namespace {

// i32.div_u traps on a divisor of 0.
[[gnu::noinline]] void integerDivideByZero() {
  asm volatile("i32.const 1\n\ti32.const 0\n\ti32.div_u\n\tdrop");
}

// Address 0 is ordinary memory on WebAssembly; the last word of the 32-bit address space lies far
// past the memory, which grows only as the heap asks.
[[gnu::noinline]] void accessViolation() {
  asm volatile("i32.const -4\n\ti32.const 1\n\ti32.store 0");
}

// unreachable traps wherever it runs: the counterpart of an undefined instruction.
[[gnu::noinline]] void illegalInstruction() {
  asm volatile("unreachable");
}

// The software unit faults at the call of the operation. The compiler makes the call here, unlike
// the generic cases (processor_kit/unit_fault_instructions.h): a call from inline assembly would
// be one that the compiler does not know of, made without the data stack that the operation's
// operands, passed in memory, need.
//
// 1 / 0: division by zero.
[[gnu::noinline]] void fpuDivideByZero() {
  static_cast<void>(Real80(1) / Real80(0));
}

// The largest power of two times itself: overflow.
[[gnu::noinline]] void fpuOverflow() {
  const Real80 largest = Real80::fromValue({0x8000000000000000, 0x7FFE});
  static_cast<void>(largest * largest);
}

// 0 / 0: invalid operation.
[[gnu::noinline]] void fpuInvalid() {
  static_cast<void>(Real80(0) / Real80(0));
}

// A division by zero with the data stack's pointer `bytes` (0 to 15) below a 16-byte boundary:
// the host sets it back to the stack's top before it delivers the trap.
[[gnu::noinline]] void divideOnShiftedStack(std::int32_t bytes) {
  asm volatile(
      ".globaltype __stack_pointer, i32\n\tglobal.get __stack_pointer\n\ti32.const -16\n\t"
      "i32.and\n\tlocal.get %0\n\ti32.sub\n\tglobal.set __stack_pointer\n\ti32.const 1\n\t"
      "i32.const 0\n\ti32.div_u\n\tdrop" ::"r"(bytes));
}

// The test's cases that WebAssembly has no counterpart of (processor_kit/fault_cases.h says why).
constexpr void (*fpuStackFault)() = nullptr;
constexpr void (*privilegedInstruction)() = nullptr;
constexpr void (*integerOverflow)() = nullptr;
constexpr void (*boundRange)() = nullptr;
constexpr void (*singleStep)() = nullptr;

// WebAssembly has no breakpoint instruction: a debugger sets its breakpoints in the engine.
constexpr void (*breakpoint)() = nullptr;

// Every routine of the program has a frame record, built from the host's view of the stack
// (platform/wasi/frames.cpp): no fault of the program's strikes without one.
constexpr void (*faultWithoutFrame)() = nullptr;

}  // namespace
