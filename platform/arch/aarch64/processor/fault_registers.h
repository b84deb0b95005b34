// The registers of the fault context (platform/fault_context.h) that name the instruction and the
// frame on aarch64, in any context record that names them as Windows does, and what the processor
// has or lacks beyond them: no stack segment, and a software step bit in the saved PSTATE.
#pragma once

#include <cstdint>

template <typename Context>
inline constexpr auto InstructionPointerRegister = &Context::Pc;
template <typename Context>
inline constexpr auto FramePointerRegister = &Context::Fp;
template <typename Context>
inline constexpr auto StackPointerRegister = &Context::Sp;

// aarch64 has no segments: every stack is in the one address space, numbered 0.
template <typename Context>
std::uint32_t stackSegment(const Context&) {
  return 0;
}
inline std::uint32_t currentStackSegment() {
  return 0;
}
template <typename Context>
void setStackSegment(Context&, std::uint32_t) {}

// PSTATE.SS, which makes the processor step one instruction and trap.
template <typename Context>
void clearSingleStep(Context& context) {
  context.Cpsr &= ~(std::uint32_t{1} << 21);
}
