// The decoder of the x86 instructions behind general-protection faults.
#pragma once

#include <cstdint>

// True when the instruction at `address`, which raised a general-protection fault, is one that
// only the kernel may execute: HLT, CLI, STI, port I/O, and the system instructions behind 0F,
// after any prefixes. An instruction of more than fifteen bytes is none: it faulted for its
// length.
bool isPrivilegedInstruction(std::uintptr_t address);
