// The block operations that compiled code calls by name (the compiler emits memset, memcpy and
// memmove for fills and copies of its own) and the byte search of the counted strings. No C
// library provides them. This file is built with -fno-builtin, so that nothing here is turned
// back into a call of itself.
#include <cstddef>
#include <cstdint>

extern "C" {

void* memset(void* target, int value, std::size_t count) {
  void* const start = target;
  asm volatile("rep stosb" : "+D"(target), "+c"(count) : "a"(value) : "memory");
  return start;
}

void* memcpy(void* target, const void* source, std::size_t count) {
  void* const start = target;
  asm volatile("rep movsb" : "+D"(target), "+S"(source), "+c"(count) : : "memory");
  return start;
}

// Copies downward, from the last byte, when the target overlaps the source from above.
void* memmove(void* target, const void* source, std::size_t count) {
  const auto to = reinterpret_cast<std::uintptr_t>(target);
  const auto from = reinterpret_cast<std::uintptr_t>(source);
  if (to <= from || to - from >= count)
    return memcpy(target, source, count);
  char* last = static_cast<char*>(target) + count - 1;
  const char* lastSource = static_cast<const char*>(source) + count - 1;
  asm volatile("std\n\trep movsb\n\tcld" : "+D"(last), "+S"(lastSource), "+c"(count) : : "memory");
  return target;
}

void* memchr(const void* bytes, int value, std::size_t count) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (; count > 0; ++p, --count)
    if (*p == static_cast<unsigned char>(value))
      return const_cast<unsigned char*>(p);
  return nullptr;
}

}  // extern "C"
