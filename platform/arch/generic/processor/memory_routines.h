// The block operations of platform/memory_routines.h on a processor without string instructions
// (aarch64, riscv64): ordinary loops, whole words (processor/machine_word.h) where both ends are
// aligned to a word, else bytes. The system is compiled with
// -fno-tree-loop-distribute-patterns there (their processor.cmake), so that the compiler never
// turns one of these loops back into a call of the C routine that it implements.
#pragma once

#include <cstddef>
#include <cstdint>

#include "processor/machine_word.h"

namespace memory_routines {

inline constexpr std::size_t WordBytes = sizeof(MachineWord);

// A word that may alias any object, as the bytes of a block may belong to any.
using AliasingWord [[gnu::may_alias]] = MachineWord;

inline bool wordAligned(std::uintptr_t address) {
  return address % WordBytes == 0;
}

inline void* fillBytes(void* destination, int value, std::size_t count) {
  auto* d = static_cast<unsigned char*>(destination);
  const auto byte = static_cast<unsigned char>(value);
  if (wordAligned(reinterpret_cast<std::uintptr_t>(d))) {
    const MachineWord pattern = byte * (~MachineWord{0} / 0xFF);
    for (; count >= WordBytes; count -= WordBytes, d += WordBytes)
      *reinterpret_cast<AliasingWord*>(d) = pattern;
  }
  for (; count > 0; --count)
    *d++ = byte;
  return destination;
}

inline void* copyBytes(void* destination, const void* source, std::size_t count) {
  auto* d = static_cast<unsigned char*>(destination);
  const auto* s = static_cast<const unsigned char*>(source);
  if (wordAligned(reinterpret_cast<std::uintptr_t>(d) | reinterpret_cast<std::uintptr_t>(s))) {
    for (; count >= WordBytes; count -= WordBytes, d += WordBytes, s += WordBytes)
      *reinterpret_cast<AliasingWord*>(d) = *reinterpret_cast<const AliasingWord*>(s);
  }
  for (; count > 0; --count)
    *d++ = *s++;
  return destination;
}

// The copy from the last byte down, which a destination that starts inside its source needs.
inline void copyBytesDownward(void* destination, const void* source, std::size_t count) {
  auto* d = static_cast<unsigned char*>(destination) + count;
  const auto* s = static_cast<const unsigned char*>(source) + count;
  while (count-- > 0)
    *--d = *--s;
}

// The first of `count` bytes that equals `value`, or null.
inline void* findByte(const void* source, int value, std::size_t count) {
  const auto* p = static_cast<const unsigned char*>(source);
  const auto byte = static_cast<unsigned char>(value);
  for (; count > 0; --count, ++p)
    if (*p == byte)
      return const_cast<unsigned char*>(p);
  return nullptr;
}

}  // namespace memory_routines
