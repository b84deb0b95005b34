// The registers of the fault context (platform/fault_context.h) that name the instruction and the
// frame on i386.
#pragma once

#include "platform/platform.h"

inline constexpr auto InstructionPointerRegister = &CONTEXT::Eip;
inline constexpr auto FramePointerRegister = &CONTEXT::Ebp;
