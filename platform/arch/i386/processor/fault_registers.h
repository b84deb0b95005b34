// The registers of the fault context (platform/fault_context.h) that name the instruction, the
// frame and the stack on i386, in any context record that names them as Windows does.
#pragma once

#include "processor/stack_segment_and_trap.h"

template <typename Context>
inline constexpr auto InstructionPointerRegister = &Context::Eip;
template <typename Context>
inline constexpr auto FramePointerRegister = &Context::Ebp;
template <typename Context>
inline constexpr auto StackPointerRegister = &Context::Esp;
