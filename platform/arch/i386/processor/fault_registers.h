// The registers of the fault context (platform/fault_context.h) that name the instruction and the
// frame on i386.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "processor/stack_segment_and_trap.h"

inline constexpr auto InstructionPointerRegister = &CONTEXT::Eip;
inline constexpr auto FramePointerRegister = &CONTEXT::Ebp;
inline constexpr auto StackPointerRegister = &CONTEXT::Esp;
