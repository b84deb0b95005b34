// The registers of the fault context (platform/fault_context.h) that name the instruction and the
// frame, in a context record that names them Pc, Fp and Sp (the processor's windows_abi.h), and
// what such a processor lacks beyond them: no stack segment.
// How a thread's single step is cleared is the processor's (processor/single_step.h).
#pragma once

#include <cstdint>

#include "processor/single_step.h"

template <typename Context>
inline constexpr auto InstructionPointerRegister = &Context::Pc;
template <typename Context>
inline constexpr auto FramePointerRegister = &Context::Fp;
template <typename Context>
inline constexpr auto StackPointerRegister = &Context::Sp;

// No segments: every stack is in the one address space, numbered 0.
template <typename Context>
std::uint32_t stackSegment(const Context&) {
  return 0;
}
inline std::uint32_t currentStackSegment() {
  return 0;
}
template <typename Context>
void setStackSegment(Context&, std::uint32_t) {}
