// The registers of the fault context (platform/fault_context.h) that name the instruction and the
// frame on riscv64, in the layer's context record (processor/windows_abi.h), and what the
// processor lacks beyond them: no stack segment, and no single step that a program could set.
#pragma once

#include <cstdint>

template <typename Context>
inline constexpr auto InstructionPointerRegister = &Context::Pc;
template <typename Context>
inline constexpr auto FramePointerRegister = &Context::Fp;
template <typename Context>
inline constexpr auto StackPointerRegister = &Context::Sp;

// riscv64 has no segments: every stack is in the one address space, numbered 0.
template <typename Context>
std::uint32_t stackSegment(const Context&) {
  return 0;
}
inline std::uint32_t currentStackSegment() {
  return 0;
}
template <typename Context>
void setStackSegment(Context&, std::uint32_t) {}

// Only a debugger steps a riscv64 thread, and through ptrace: nothing to clear.
template <typename Context>
void clearSingleStep(Context&) {}
