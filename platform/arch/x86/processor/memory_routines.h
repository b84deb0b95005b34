// The block operations of platform/memory_routines.h as x86 string instructions: the fill and the
// copies move whole words of the processor's size (processor/machine_word.h) first, then the odd
// bytes, with the direction flag clear as every function is entered. The compiler sees only the
// instructions, so it cannot turn one of them back into a call of the C routine that it
// implements.
#pragma once

#include <cstddef>
#include <cstdint>

#include "processor/machine_word.h"
#include "processor/word_at_a_time.h"

namespace memory_routines {

inline void* fillBytes(void* destination, int value, std::size_t count) {
  const MachineWord pattern =
      static_cast<MachineWord>(static_cast<unsigned char>(value)) * (~MachineWord{0} / 0xFF);
  void* d = destination;
  std::size_t words = count / WordBytes;
  std::size_t bytes = count % WordBytes;
  asm volatile("rep stos" MACHINE_WORD_SUFFIX : "+D"(d), "+c"(words) : "a"(pattern) : "memory");
  asm volatile("rep stosb" : "+D"(d), "+c"(bytes) : "a"(pattern) : "memory");
  return destination;
}

inline void* copyBytes(void* destination, const void* source, std::size_t count) {
  void* d = destination;
  const void* s = source;
  std::size_t words = count / WordBytes;
  std::size_t bytes = count % WordBytes;
  asm volatile("rep movs" MACHINE_WORD_SUFFIX : "+D"(d), "+S"(s), "+c"(words) : : "memory");
  asm volatile("rep movsb" : "+D"(d), "+S"(s), "+c"(bytes) : : "memory");
  return destination;
}

// The copy from the last byte down, which a destination that starts inside its source needs: the
// odd bytes first, then the whole words, with the direction flag set in between.
inline void copyBytesDownward(void* destination, const void* source, std::size_t count) {
  auto* lastDestination = static_cast<char*>(destination) + count - 1;
  auto* lastSource = static_cast<const char*>(source) + count - 1;
  std::size_t bytes = count % WordBytes;
  const std::size_t words = count / WordBytes;
  asm volatile(
      "std\n\t"
      "rep movsb\n\t"
      "sub %[toWord], %[d]\n\t"  // from the last byte to the last whole word
      "sub %[toWord], %[s]\n\t"
      "mov %[words], %[n]\n\t"
      "rep movs" MACHINE_WORD_SUFFIX
      "\n\t"
      "cld"
      : [d] "+D"(lastDestination), [s] "+S"(lastSource), [n] "+c"(bytes)
      : [words] "rm"(words), [toWord] "i"(WordBytes - 1)
      : "memory", "cc");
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
