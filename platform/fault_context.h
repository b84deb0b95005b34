// The registers of a fault's context that the fault translator reads and changes, named for what
// they are. The context is the one that the system passes to the unhandled-exception filter:
// kernel32's CONTEXT on Windows, the platform layer's own on Linux, which names the registers
// alike. Each processor gives the accessors in fault_context_<processor>.h; on i386 they are the
// context's Eip, Ebp and SegSs.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// The address of the instruction at which the fault struck.
inline std::uintptr_t instructionPointer(const CONTEXT& context);
// The frame pointer at the fault: the frame of the routine that was running there.
inline std::uintptr_t framePointer(const CONTEXT& context);
// The selector of the stack segment at the fault.
inline std::uint32_t stackSegment(const CONTEXT& context);
// Where the thread continues when the system resumes it with this context.
inline void setInstructionPointer(CONTEXT& context, std::uintptr_t address);

#if defined(__i386__)
#include "platform/fault_context_i386.h"
#elif defined(__x86_64__)
#include "platform/fault_context_x86_64.h"
#else
#error "no fault context for this processor"
#endif
