// The fill and the copies of the block operations (memory_routines.h) on i386: each is an x86
// string instruction, words of 32 bits first, then the odd bytes, run with the direction flag clear
// as every function is entered.
#pragma once

#include <cstddef>
#include <cstdint>

namespace memory_routines {

inline void* fillBytes(void* destination, int value, std::size_t count) {
  const std::uint32_t pattern =
      static_cast<std::uint32_t>(static_cast<unsigned char>(value)) * 0x01010101u;
  void* d = destination;
  std::size_t words = count / 4;
  std::size_t bytes = count % 4;
  asm volatile("rep stosl" : "+D"(d), "+c"(words) : "a"(pattern) : "memory");
  asm volatile("rep stosb" : "+D"(d), "+c"(bytes) : "a"(pattern) : "memory");
  return destination;
}

inline void* copyBytes(void* destination, const void* source, std::size_t count) {
  void* d = destination;
  const void* s = source;
  std::size_t words = count / 4;
  std::size_t bytes = count % 4;
  asm volatile("rep movsl" : "+D"(d), "+S"(s), "+c"(words) : : "memory");
  asm volatile("rep movsb" : "+D"(d), "+S"(s), "+c"(bytes) : : "memory");
  return destination;
}

// The copy from the last byte down (moveBytes), which a destination that starts inside its source
// needs: the odd bytes first, then the whole words, with the direction flag set in between.
inline void copyBytesDownward(void* destination, const void* source, std::size_t count) {
  auto* lastDestination = static_cast<char*>(destination) + count - 1;
  auto* lastSource = static_cast<const char*>(source) + count - 1;
  std::size_t bytes = count % 4;
  const std::size_t words = count / 4;
  asm volatile(
      "std\n\t"
      "rep movsb\n\t"
      "subl $3, %%edi\n\t"  // from the last byte to the last whole word
      "subl $3, %%esi\n\t"
      "movl %[words], %%ecx\n\t"
      "rep movsl\n\t"
      "cld"
      : "+D"(lastDestination), "+S"(lastSource), "+c"(bytes)
      : [words] "rm"(words)
      : "memory", "cc");
}

}  // namespace memory_routines
