// The block operations behind memset, memcpy, memmove and memchr of programs linked without a C
// library (memory_routines.cpp), as inline functions under names of their own, which tests
// linked with a C library can call beside its routines: fillBytes, copyBytes, moveBytes and
// findByte, in namespace memory_routines. Each is a string instruction of the processor's
// (memory_routines_<processor>.h). The compiler sees only the instructions, so it cannot turn
// one of them back into a call of the C routine that it implements.
#pragma once

#if defined(__i386__)
#include "platform/memory_routines_i386.h"
#elif defined(__x86_64__)
#include "platform/memory_routines_x86_64.h"
#else
#error "no memory routines for this processor"
#endif
