// The registers of the fault context (platform/fault_context.h) that name the instruction and the
// frame on x86-64.
#pragma once

#include "platform/platform.h"

inline constexpr auto InstructionPointerRegister = &CONTEXT::Rip;
inline constexpr auto FramePointerRegister = &CONTEXT::Rbp;
