// The program's stack: a fixed reserve with a guard region at its low end, as a Windows thread
// stack has. A fault in the guard region is a stack overflow; the guard then gives up most of its
// pages so that the halt path has room to run.
#pragma once

#include <cstdint>

// Runs `entry` on the guarded stack; entry never returns.
[[noreturn]] void runOnGuardedStack(void (*entry)());

// True when `address` lies in the guard region of the stack.
bool isStackGuardAddress(std::uintptr_t address);

// True when `address` lies in the lowest page of the stack, which stays a hard limit: a thread
// that reaches it has no room left to handle anything.
bool isStackLimitAddress(std::uintptr_t address);

// Makes the guard region usable but for its lowest page, which stays a hard limit.
void openStackReserve();
