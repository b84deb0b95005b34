// The registers of the fault context (platform/fault_context.h) that name the instruction and the
// frame on x86-64.
#pragma once

#include <cstdint>

#include "platform/platform.h"

inline constexpr auto InstructionPointerRegister = &CONTEXT::Rip;
inline constexpr auto FramePointerRegister = &CONTEXT::Rbp;
inline constexpr auto StackPointerRegister = &CONTEXT::Rsp;

// The selector of the stack segment at the fault, and of the one that the thread runs on now.
inline std::uint32_t stackSegment(const CONTEXT& context) {
  return context.SegSs;
}
inline std::uint32_t currentStackSegment() {
  std::uint32_t selector = 0;
  asm volatile("movw %%ss, %w0" : "+r"(selector));
  return selector;
}
inline void setStackSegment(CONTEXT& context, std::uint32_t selector) {
  context.SegSs = static_cast<std::uint16_t>(selector);
}

// The trap flag of EFlags, which makes the processor step one instruction and trap.
inline void clearSingleStep(CONTEXT& context) {
  context.EFlags &= ~std::uint32_t{0x100};
}
