// The block operations behind memset, memcpy, memmove and memchr of programs linked without a C
// library (memory_routines.cpp), as inline functions under names of their own, which tests
// linked with a C library can call beside its routines: fillBytes, copyBytes, moveBytes and
// findByte, in namespace memory_routines, with findByteBelow, the system's own. How a block is
// filled, copied (forward, and from the last byte down) and searched is the processor's
// (processor/memory_routines.h): string instructions on x86, else the generic loops over whole
// words (platform/arch/generic).
#pragma once

#include <cstddef>
#include <cstdint>

#include "processor/memory_routines.h"
#include "processor/word_at_a_time.h"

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

// The first of `count` bytes that is below `limit` (at most 0x80), or null: the end of a run of
// ordinary characters, which every character that a text's rules are about stops. A word at a
// time on every processor, which has no instruction for it.
inline const char* findByteBelow(const char* source, unsigned char limit, std::size_t count) {
  return reinterpret_cast<const char*>(findFirst(source, count, 0, limit));
}

}  // namespace memory_routines
