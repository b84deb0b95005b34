// The block operations behind memset, memcpy, memmove and memchr of programs linked without a C
// library (memory_routines.cpp), as inline functions under names of their own, which tests
// linked with a C library can call beside its routines: fillBytes, copyBytes, moveBytes and
// findByte, in namespace memory_routines. Each is a string instruction of the processor's: the
// fill and the two copies, which move whole words of the processor's size, are given by
// memory_routines_<processor>.h. The compiler sees only the instructions, so it cannot turn
// one of them back into a call of the C routine that it implements.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__i386__)
#include "platform/memory_routines_i386.h"
#elif defined(__x86_64__)
#include "platform/memory_routines_x86_64.h"
#else
#error "no memory routines for this processor"
#endif

namespace memory_routines {

// Forward unless the destination starts inside the source; then from the last byte down, so
// that every byte is read before it is overwritten.
inline void* moveBytes(void* destination, const void* source, std::size_t count) {
  const auto d = reinterpret_cast<std::uintptr_t>(destination);
  const auto s = reinterpret_cast<std::uintptr_t>(source);
  if (d - s >= count)
    return copyBytes(destination, source, count);
  copyBytesDownward(destination, source, count);
  return destination;
}

// The first of `count` bytes that equals `value`, or null.
inline void* findByte(const void* source, int value, std::size_t count) {
  if (count == 0)
    return nullptr;
  const unsigned char* p = static_cast<const unsigned char*>(source);
  bool found;
  asm("repne scasb" : "+D"(p), "+c"(count), "=@ccz"(found) : "a"(value) : "memory");
  return found ? const_cast<unsigned char*>(p - 1) : nullptr;
}

}  // namespace memory_routines
