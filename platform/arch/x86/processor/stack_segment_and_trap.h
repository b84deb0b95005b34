// What the fault context of an x86 processor holds beyond its instruction, frame and stack
// registers (processor/fault_registers.h names those): the stack segment and the trap flag.
#pragma once

#include <cstdint>

#include "platform/platform.h"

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
  context.SegSs = static_cast<decltype(CONTEXT::SegSs)>(selector);
}

// The trap flag of EFlags, which makes the processor step one instruction and trap.
inline void clearSingleStep(CONTEXT& context) {
  context.EFlags &= ~std::uint32_t{0x100};
}
