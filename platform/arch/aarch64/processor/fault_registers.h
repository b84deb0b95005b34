// The registers of the fault context (platform/fault_context.h) that name the instruction and the
// frame on aarch64, and what the processor has or lacks beyond them: no stack segment, and a
// software step bit in the saved PSTATE.
#pragma once

#include <cstdint>

#include "platform/platform.h"

inline constexpr auto InstructionPointerRegister = &CONTEXT::Pc;
inline constexpr auto FramePointerRegister = &CONTEXT::Fp;
inline constexpr auto StackPointerRegister = &CONTEXT::Sp;

// aarch64 has no segments: every stack is in the one address space, numbered 0.
inline std::uint32_t stackSegment(const CONTEXT&) {
  return 0;
}
inline std::uint32_t currentStackSegment() {
  return 0;
}
inline void setStackSegment(CONTEXT&, std::uint32_t) {}

// PSTATE.SS, which makes the processor step one instruction and trap.
inline void clearSingleStep(CONTEXT& context) {
  context.Cpsr &= ~(std::uint32_t{1} << 21);
}
