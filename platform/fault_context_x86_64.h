// The fault context's accessors (fault_context.h) on x86-64.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Gives the fault's address, frame pointer and stack selector from the 64-bit record, and sets Rip
// to redirect the thread.
inline std::uintptr_t instructionPointer(const CONTEXT& context) {
  return context.Rip;
}

inline std::uintptr_t framePointer(const CONTEXT& context) {
  return context.Rbp;
}

// Returns 32 bits, as on i386, whatever the width of SegSs.
inline std::uint32_t stackSegment(const CONTEXT& context) {
  return context.SegSs;
}

inline void setInstructionPointer(CONTEXT& context, std::uintptr_t address) {
  context.Rip = address;
}
