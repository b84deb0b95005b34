// memset, memcpy, memmove and memchr for programs linked without a C library: the compiler emits
// calls to them for block copies and clears, and the system calls them by name. Each is an x86
// string instruction (words first, then the odd bytes), run with the direction flag clear as
// every function is entered. The compiler sees only the instructions, so it cannot turn a loop
// here back into a call of the routine itself.
#include <cstddef>
#include <cstdint>

namespace {

std::uint32_t repeatedByte(int value) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(value)) * 0x01010101u;
}

}  // namespace

extern "C" {

void* memset(void* destination, int value, std::size_t count) {
  void* d = destination;
  std::size_t words = count / 4;
  std::size_t bytes = count % 4;
  const std::uint32_t pattern = repeatedByte(value);
  asm volatile("rep stosl" : "+D"(d), "+c"(words) : "a"(pattern) : "memory");
  asm volatile("rep stosb" : "+D"(d), "+c"(bytes) : "a"(pattern) : "memory");
  return destination;
}

void* memcpy(void* destination, const void* source, std::size_t count) {
  void* d = destination;
  const void* s = source;
  std::size_t words = count / 4;
  std::size_t bytes = count % 4;
  asm volatile("rep movsl" : "+D"(d), "+S"(s), "+c"(words) : : "memory");
  asm volatile("rep movsb" : "+D"(d), "+S"(s), "+c"(bytes) : : "memory");
  return destination;
}

// Forward unless the destination starts inside the source; then from the last byte down, so
// that every byte is read before it is overwritten.
void* memmove(void* destination, const void* source, std::size_t count) {
  const auto d = reinterpret_cast<std::uintptr_t>(destination);
  const auto s = reinterpret_cast<std::uintptr_t>(source);
  if (d - s >= count)
    return memcpy(destination, source, count);
  auto* lastDestination = static_cast<char*>(destination) + count - 1;
  auto* lastSource = static_cast<const char*>(source) + count - 1;
  std::size_t bytes = count % 4;
  std::size_t words = count / 4;
  asm volatile(
      "std\n\t"
      "rep movsb\n\t"
      "subl $3, %%edi\n\t"
      "subl $3, %%esi\n\t"
      "movl %[words], %%ecx\n\t"
      "rep movsl\n\t"
      "cld"
      : "+D"(lastDestination), "+S"(lastSource), "+c"(bytes)
      : [words] "rm"(words)
      : "memory", "cc");
  return destination;
}

void* memchr(const void* source, int value, std::size_t count) {
  if (count == 0)
    return nullptr;
  const unsigned char* p = static_cast<const unsigned char*>(source);
  bool found;
  asm("repne scasb" : "+D"(p), "+c"(count), "=@ccz"(found) : "a"(value) : "memory");
  return found ? const_cast<unsigned char*>(p - 1) : nullptr;
}
}
