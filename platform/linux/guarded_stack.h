// The program's stack: a fixed reserve with a guard region at its low end, as a Windows thread
// stack has. A fault in the guard region is a stack overflow; the guard then gives up most of its
// pages so that the halt path has room to run.
#pragma once

#include <cstdint>

#include "platform/stack_switch.h"

// The reserve lies in the program's own zero-filled data, with the executable below 2 GiB, where
// start-up needs the stack (see program/startup.cpp). Being part of the image, it costs no call
// to map, and its pages are touched only as the stack grows into them.
inline constexpr std::uintptr_t StackReserveSize = 1024 * 1024;

// Runs `entry` on the guarded stack, with a frame pointer of 0; entry never returns. When the
// guard cannot be set, `entry` runs on the stack that the process already has, without one.
[[noreturn]] void runOnGuardedStack(void (*entry)());

// True when `address` lies in the guard region of the stack.
bool isStackGuardAddress(std::uintptr_t address);

// True when `address` lies in the lowest page of the stack, which stays a hard limit: a thread
// that reaches it has no room left to handle anything.
bool isStackLimitAddress(std::uintptr_t address);

// Makes the guard region usable but for its lowest page, which stays a hard limit.
void openStackReserve();
