// What the fault context of an x86 processor holds beyond its instruction, frame and stack
// registers (processor/fault_registers.h names those): the stack segment and the trap flag.
#pragma once

#include <cstdint>

// The selector of the stack segment at the fault, and of the one that the thread runs on now.
template <typename Context>
std::uint32_t stackSegment(const Context& context) {
  return context.SegSs;
}
inline std::uint32_t currentStackSegment() {
  std::uint32_t selector = 0;
  asm volatile("movw %%ss, %w0" : "+r"(selector));
  return selector;
}
template <typename Context>
void setStackSegment(Context& context, std::uint32_t selector) {
  context.SegSs = static_cast<decltype(Context::SegSs)>(selector);
}

// The trap flag of EFlags, which makes the processor step one instruction and trap.
template <typename Context>
void clearSingleStep(Context& context) {
  context.EFlags &= ~std::uint32_t{0x100};
}
