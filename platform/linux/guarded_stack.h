// The program's stack: a fixed reserve with a guard region at its low end, as a Windows thread
// stack has. A fault in the guard region is a stack overflow; the guard then gives up most of its
// pages so that the halt path has room to run.
#pragma once

#include <cstdint>

#include "platform/stack_switch.h"

// Where the reserve lies, and nowhere else: below 2 GiB, like every stack of a 32-bit Windows
// process, so that frame addresses compare the same as signed and as unsigned numbers (the
// backtrace compares them as signed); and clear of the shadow memory that AddressSanitizer keeps
// (from 512 MiB to 1 GiB on i386, from just below 2 GiB upward on x86-64), so that every build
// has it in the same place.
inline constexpr std::uintptr_t StackReserveBase = 0x50000000;
inline constexpr std::uintptr_t StackReserveSize = 1024 * 1024;

// Runs `entry` on the guarded stack, with a frame pointer of 0; entry never returns. When the
// reserve's place is taken, `entry` runs on the stack that the process already has, without a
// guard.
[[noreturn]] void runOnGuardedStack(void (*entry)());

// True when `address` lies in the guard region of the stack.
bool isStackGuardAddress(std::uintptr_t address);

// True when `address` lies in the lowest page of the stack, which stays a hard limit: a thread
// that reaches it has no room left to handle anything.
bool isStackLimitAddress(std::uintptr_t address);

// Makes the guard region usable but for its lowest page, which stays a hard limit.
void openStackReserve();
