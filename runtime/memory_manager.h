// The memory manager: a heap of the run time's own that takes its memory from the operating
// system.
#pragma once

#include <cstdint>

void initialiseHeap();
// A block of `size` bytes, never released. Ends the program with run-time error 204 for a size
// that is not positive or too large, and with 203 when the system has no more memory.
void* allocateMemory(std::int32_t size);
