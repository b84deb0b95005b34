// The registers of a fault's context that the fault translator reads and changes, named for what
// they are. The context is the one that the system passes to the unhandled-exception filter:
// kernel32's CONTEXT on Windows, the platform layer's own on Linux, which names the registers
// alike. Each processor names the registers that hold the instruction and the frame
// (processor/fault_registers.h), for any record that names them so, which keeps the processor's
// folder free of the platform's types: on i386 the context's Eip and Ebp. The processor's file
// gives the rest that differs: stackSegment(context) and currentStackSegment(), the selectors of
// the fault's stack and of the running one (0 where there are no segments), and clearSingleStep.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "processor/fault_registers.h"

// The address of the instruction at which the fault struck.
inline std::uintptr_t instructionPointer(const CONTEXT& context) {
  return context.*InstructionPointerRegister<CONTEXT>;
}

// The frame pointer at the fault: the frame of the routine that was running there.
inline std::uintptr_t framePointer(const CONTEXT& context) {
  return context.*FramePointerRegister<CONTEXT>;
}

// Where the thread continues when the system resumes it with this context.
inline void setInstructionPointer(CONTEXT& context, std::uintptr_t address) {
  context.*InstructionPointerRegister<CONTEXT> = address;
}
