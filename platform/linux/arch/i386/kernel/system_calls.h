// The system calls as the i386 kernel takes them: the call number goes in EAX, the arguments in
// EBX, ECX, EDX, ESI, EDI and EBP, `int $0x80` enters the kernel, and EAX holds the result. The
// calls whose numbers, arguments or records are the processor's own are made here in full.
#pragma once

#include <cstdint>

#include "platform/linux/kernel_abi.h"

namespace kernel {

enum SystemCall : long {
  SysRead = 3,
  SysWrite = 4,
  SysOpen = 5,
  SysGetpid = 20,
  SysMprotect = 125,
  SysRtSigreturn = 173,
  SysRtSigaction = 174,
  SysGetcwd = 183,
  SysSigaltstack = 186,
  SysMmap2 = 192,
  SysFstat64 = 197,
  SysGettid = 224,
  SysExitGroup = 252,
  SysTgkill = 270,
};

inline long systemCall(SystemCall number) {
  long result;
  asm volatile("int $0x80" : "=a"(result) : "0"(number) : "memory");
  return result;
}

inline long systemCall(SystemCall number, long a) {
  long result;
  asm volatile("int $0x80" : "=a"(result) : "0"(number), "b"(a) : "memory");
  return result;
}

inline long systemCall(SystemCall number, long a, long b) {
  long result;
  asm volatile("int $0x80" : "=a"(result) : "0"(number), "b"(a), "c"(b) : "memory");
  return result;
}

inline long systemCall(SystemCall number, long a, long b, long c) {
  long result;
  asm volatile("int $0x80" : "=a"(result) : "0"(number), "b"(a), "c"(b), "d"(c) : "memory");
  return result;
}

inline long systemCall(SystemCall number, long a, long b, long c, long d) {
  long result;
  asm volatile("int $0x80" : "=a"(result) : "0"(number), "b"(a), "c"(b), "d"(c), "S"(d) : "memory");
  return result;
}

inline long openForReading(const char* path) {
  constexpr long ReadOnly = 0;
  return systemCall(SysOpen, word(path), ReadOnly);
}

// fstat64 fills 96 bytes; of them only the file's type and permissions are read here.
struct FileStatus {
  std::uint8_t before[16];
  std::uint32_t mode;
  std::uint8_t after[76];
};
static_assert(sizeof(FileStatus) == 96);

inline long fileStatus(int descriptor, FileStatus* status) {
  return systemCall(SysFstat64, descriptor, word(status));
}

// Fresh private zero pages, not backed by a file (mmap2 with descriptor -1 and offset 0); the
// address is a hint unless `flags` say otherwise. EBP carries the sixth argument, so it is saved
// around the call.
inline long mapAnonymous(void* hint, std::uintptr_t size, std::uint32_t protection,
                         std::uint32_t flags) {
  long result;
  asm volatile(
      "pushl %%ebp\n\t"
      "xorl %%ebp, %%ebp\n\t"
      "int $0x80\n\t"
      "popl %%ebp"
      : "=a"(result)
      : "0"(SysMmap2), "b"(word(hint)), "c"(size), "d"(protection),
        "S"(flags | MAP_PRIVATE | MAP_ANONYMOUS), "D"(-1)
      : "memory");
  return result;
}

[[noreturn]] inline void exitGroup(int code) {
  asm volatile("int $0x80" : : "a"(SysExitGroup), "b"(code) : "memory");
  __builtin_unreachable();
}

}  // namespace kernel
