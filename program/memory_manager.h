// The memory manager: a heap of the run time's own that takes its memory from the operating
// system.
#pragma once

#include <cstdint>

void initialiseHeap();
// A block of `size` bytes, never released. Ends the program with run-time error ErrorBadRequest
// for a size that is not positive or too large, and with ErrorOutOfMemory when the system has no
// more memory (runtime/run_errors.h).
void* allocateMemory(std::int32_t size);
