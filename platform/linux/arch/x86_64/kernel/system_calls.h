// The system calls as the x86-64 kernel takes them: the call number goes in RAX, the arguments
// in RDI, RSI, RDX, R10, R8 and R9, `syscall` enters the kernel (and takes RCX and R11 for its
// return), and RAX holds the result. The calls whose numbers, arguments or records are the
// processor's own are made here in full.
#pragma once

#include <cstdint>

#include "platform/linux/kernel_abi.h"

namespace kernel {

enum SystemCall : long {
  SysRead = 0,
  SysWrite = 1,
  SysOpen = 2,
  SysFstat = 5,
  SysMmap = 9,
  SysMprotect = 10,
  SysRtSigaction = 13,
  SysRtSigreturn = 15,
  SysGetpid = 39,
  SysGetcwd = 79,
  SysSigaltstack = 131,
  SysGettid = 186,
  SysExitGroup = 231,
  SysTgkill = 234,
};

inline long systemCall(SystemCall number) {
  long result;
  asm volatile("syscall" : "=a"(result) : "0"(number) : "rcx", "r11", "memory");
  return result;
}

inline long systemCall(SystemCall number, long a) {
  long result;
  asm volatile("syscall" : "=a"(result) : "0"(number), "D"(a) : "rcx", "r11", "memory");
  return result;
}

inline long systemCall(SystemCall number, long a, long b) {
  long result;
  asm volatile("syscall" : "=a"(result) : "0"(number), "D"(a), "S"(b) : "rcx", "r11", "memory");
  return result;
}

inline long systemCall(SystemCall number, long a, long b, long c) {
  long result;
  asm volatile("syscall"
               : "=a"(result)
               : "0"(number), "D"(a), "S"(b), "d"(c)
               : "rcx", "r11", "memory");
  return result;
}

inline long systemCall(SystemCall number, long a, long b, long c, long d) {
  long result;
  register long fourth asm("r10") = d;
  asm volatile("syscall"
               : "=a"(result)
               : "0"(number), "D"(a), "S"(b), "d"(c), "r"(fourth)
               : "rcx", "r11", "memory");
  return result;
}

inline long openForReading(const char* path) {
  constexpr long ReadOnly = 0;
  return systemCall(SysOpen, word(path), ReadOnly);
}

// fstat fills 144 bytes; of them only the file's type and permissions are read here.
struct FileStatus {
  std::uint8_t before[24];
  std::uint32_t mode;
  std::uint8_t after[116];
};
static_assert(sizeof(FileStatus) == 144);

inline long fileStatus(int descriptor, FileStatus* status) {
  return systemCall(SysFstat, descriptor, word(status));
}

// Fresh private zero pages, not backed by a file (mmap with descriptor -1 and offset 0); the
// address is a hint unless `flags` say otherwise.
inline long mapAnonymous(void* hint, std::uintptr_t size, std::uint32_t protection,
                         std::uint32_t flags) {
  long result;
  register long mapFlags asm("r10") = flags | MAP_PRIVATE | MAP_ANONYMOUS;
  register long descriptor asm("r8") = -1;
  register long offset asm("r9") = 0;
  asm volatile("syscall"
               : "=a"(result)
               : "0"(SysMmap), "D"(word(hint)), "S"(static_cast<long>(size)),
                 "d"(static_cast<long>(protection)), "r"(mapFlags), "r"(descriptor), "r"(offset)
               : "rcx", "r11", "memory");
  return result;
}

[[noreturn]] inline void exitGroup(int code) {
  asm volatile("syscall"
               :
               : "a"(SysExitGroup), "D"(static_cast<long>(code))
               : "rcx", "r11", "memory");
  __builtin_unreachable();
}

}  // namespace kernel
