// The memory manager: a heap of the run time's own that takes its memory from the operating
// system, and the vector of the command line's words that start-up builds on it.
#pragma once

#include <cstdint>

void initialiseHeap();
// A block of `size` bytes, never released. Ends the program with run-time error 204 for a size
// that is not positive or too large, and with 203 when the system has no more memory.
void* allocateMemory(std::int32_t size);

void buildArgumentVector();
extern std::int32_t argumentCount;
extern char** argumentVector;
