// The block operations behind memset, memcpy, memmove and memchr of programs linked without a C
// library (memory_routines.cpp), as inline functions under names of their own, which tests
// linked with a C library can call beside its routines: fillBytes, copyBytes, moveBytes and
// findByte, in namespace memory_routines. How a block is filled, copied (forward, and from the
// last byte down) and searched is the processor's (processor/memory_routines.h): string
// instructions on x86, else the generic loops over whole words (platform/arch/generic).
#pragma once

#include <cstddef>
#include <cstdint>

#include "processor/memory_routines.h"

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

}  // namespace memory_routines
