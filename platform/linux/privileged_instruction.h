// The decoder of the instructions behind the faults that a privileged instruction raises along
// with others, whose signal alone does not tell them apart: each processor's
// privileged_instruction.cpp in arch/ (its own folder's or its family's).
#pragma once

#include <cstdint>

// True when the instruction at `address`, which raised the fault, is one that only the kernel
// may execute; which instructions those are, the processor's file says.
bool isPrivilegedInstruction(std::uintptr_t address);
