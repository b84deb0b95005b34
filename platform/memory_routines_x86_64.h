// The fill and the copies of the block operations (memory_routines.h) on x86-64: each is an x86
// string instruction, words of 64 bits first, then the odd bytes, run with the direction flag clear
// as every function is entered.
#pragma once

#include <cstddef>
#include <cstdint>

namespace memory_routines {

inline void* fillBytes(void* destination, int value, std::size_t count) {
  const std::uint64_t pattern =
      static_cast<std::uint64_t>(static_cast<unsigned char>(value)) * 0x0101010101010101u;
  void* d = destination;
  std::size_t words = count / 8;
  std::size_t bytes = count % 8;
  asm volatile("rep stosq" : "+D"(d), "+c"(words) : "a"(pattern) : "memory");
  asm volatile("rep stosb" : "+D"(d), "+c"(bytes) : "a"(pattern) : "memory");
  return destination;
}

inline void* copyBytes(void* destination, const void* source, std::size_t count) {
  void* d = destination;
  const void* s = source;
  std::size_t words = count / 8;
  std::size_t bytes = count % 8;
  asm volatile("rep movsq" : "+D"(d), "+S"(s), "+c"(words) : : "memory");
  asm volatile("rep movsb" : "+D"(d), "+S"(s), "+c"(bytes) : : "memory");
  return destination;
}

// The copy from the last byte down (moveBytes), which a destination that starts inside its source
// needs: the odd bytes first, then the whole words, with the direction flag set in between.
inline void copyBytesDownward(void* destination, const void* source, std::size_t count) {
  auto* lastDestination = static_cast<char*>(destination) + count - 1;
  auto* lastSource = static_cast<const char*>(source) + count - 1;
  std::size_t bytes = count % 8;
  const std::size_t words = count / 8;
  asm volatile(
      "std\n\t"
      "rep movsb\n\t"
      "subq $7, %%rdi\n\t"  // from the last byte to the last whole word
      "subq $7, %%rsi\n\t"
      "movq %[words], %%rcx\n\t"
      "rep movsq\n\t"
      "cld"
      : "+D"(lastDestination), "+S"(lastSource), "+c"(bytes)
      : [words] "rm"(words)
      : "memory", "cc");
}

}  // namespace memory_routines
