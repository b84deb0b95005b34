// The switch of a thread onto a stack of its own choosing, for a call that is the outermost of
// its stack. The switch is the processor's (processor/stack_switch.h).
#pragma once

#include <cstdint>

// Runs `entry` with the stack pointer at `top`, rounded down to 16 bytes, and a frame pointer of
// 0: the outermost frame has no caller, and its return address lies in the routine that the
// switch is inlined into. What lay below `top` is given up; entry never returns. Always inline,
// so that no call is left on the old stack: a sanitized build runs a hook at every call that
// never returns, and once it has been told of the new stack, the hook would take the whole span
// between the two for one stack.
[[noreturn, gnu::always_inline]] inline void runOnStack(std::uintptr_t top, void (*entry)());

// Continues the thread at `instruction` with the stack pointer at `stack` and the frame pointer
// at `frame`, every other register as it happens to be: how a fault that no signal delivered
// resumes where the fault filter points it (platform/linux/unit_faults.cpp).
[[noreturn]] inline void continueAt(std::uintptr_t stack, std::uintptr_t frame,
                                    std::uintptr_t instruction);

#include "processor/stack_switch.h"
