// The decoder of the instructions behind the faults that a privileged instruction raises along
// with others: a general-protection fault on x86 (x86/privileged_instruction.cpp), an undefined
// instruction on aarch64 (aarch64/privileged_instruction.cpp).
#pragma once

#include <cstdint>

// True when the instruction at `address`, which raised the fault, is one that only the kernel
// may execute.
// x86: HLT, CLI, STI, port I/O, and the system instructions behind 0F, after any prefixes. An
// instruction of more than fifteen bytes is none: it faulted for its length.
// aarch64: a system register move, PSTATE field write or system instruction (SYS) whose op1
// field names an exception level above EL0, and HVC, SMC, ERET and DRPS.
bool isPrivilegedInstruction(std::uintptr_t address);
