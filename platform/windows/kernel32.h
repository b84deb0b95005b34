// The kernel services as Windows provides them: the system calls kernel32 itself, through the
// declarations of <windows.h>. Nothing here wraps or replaces a service.
#pragma once

#include <cstdint>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// What the system takes for granted about the platform's types: a 32-bit x86 process, handles
// and code addresses in 32 bits, and the x86 thread context that a fault filter receives.
static_assert(sizeof(void*) == 4, "the system is built for 32-bit x86");
static_assert(sizeof(DWORD) == 4 && sizeof(LONG) == 4 && sizeof(HANDLE) == 4);
static_assert(sizeof(CONTEXT::Eip) == 4 && sizeof(CONTEXT::Ebp) == 4 &&
              sizeof(CONTEXT::SegSs) == 4);
static_assert(EXCEPTION_CONTINUE_EXECUTION == -1 && EXCEPTION_CONTINUE_SEARCH == 0);
