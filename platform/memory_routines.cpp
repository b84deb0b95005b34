// memset, memcpy, memmove and memchr for programs linked without a C library: the compiler
// emits calls to them for block copies and clears, and the system calls them by name.
#include "platform/memory_routines.h"

extern "C" {

void* memset(void* destination, int value, std::size_t count) {
  return memory_routines::fillBytes(destination, value, count);
}

void* memcpy(void* destination, const void* source, std::size_t count) {
  return memory_routines::copyBytes(destination, source, count);
}

void* memmove(void* destination, const void* source, std::size_t count) {
  return memory_routines::moveBytes(destination, source, count);
}

void* memchr(const void* source, int value, std::size_t count) {
  return memory_routines::findByte(source, value, count);
}
}
