// The fault context's accessors (fault_context.h) on i386.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Reads the fault's address, frame pointer and stack selector out of the saved registers, and
// redirects the thread through Eip.
inline std::uintptr_t instructionPointer(const CONTEXT& context) {
  return context.Eip;
}

inline std::uintptr_t framePointer(const CONTEXT& context) {
  return context.Ebp;
}

inline std::uint32_t stackSegment(const CONTEXT& context) {
  return context.SegSs;
}

// Changes the record alone; the thread moves once resumed with it.
inline void setInstructionPointer(CONTEXT& context, std::uintptr_t address) {
  context.Eip = address;
}
