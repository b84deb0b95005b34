// The registers of the fault context (platform/fault_context.h) that name the instruction and the
// frame on x86-64.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "processor/stack_segment_and_trap.h"

inline constexpr auto InstructionPointerRegister = &CONTEXT::Rip;
inline constexpr auto FramePointerRegister = &CONTEXT::Rbp;
inline constexpr auto StackPointerRegister = &CONTEXT::Rsp;
