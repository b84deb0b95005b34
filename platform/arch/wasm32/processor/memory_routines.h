// The block operations of platform/memory_routines.h on WebAssembly: its bulk memory instructions,
// memory.fill and memory.copy, which the compiler emits for its own block builtins (the
// processor.cmake turns them on). memory.copy copies overlapping blocks as if through a buffer,
// so the copy downward is the same instruction. The search for a byte goes a byte at a time
// (processor/word_at_a_time.h).
#pragma once

#include <cstddef>

#include "processor/word_at_a_time.h"

namespace memory_routines {

inline void* fillBytes(void* destination, int value, std::size_t count) {
  __builtin_memset(destination, value, count);
  return destination;
}

inline void* copyBytes(void* destination, const void* source, std::size_t count) {
  __builtin_memcpy(destination, source, count);
  return destination;
}

inline void copyBytesDownward(void* destination, const void* source, std::size_t count) {
  __builtin_memmove(destination, source, count);
}

inline void* findByte(const void* source, int value, std::size_t count) {
  return const_cast<unsigned char*>(
      findFirst(source, count, repeatedByte(static_cast<unsigned char>(value)), 1));
}

}  // namespace memory_routines
