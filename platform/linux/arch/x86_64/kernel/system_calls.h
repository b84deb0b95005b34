// The system calls as the x86-64 kernel takes them: the call number goes in RAX, the arguments
// in RDI, RSI, RDX, R10, R8 and R9, `syscall` enters the kernel (and takes RCX and R11 for its
// return), and RAX holds the result.
#pragma once

#include <cstdint>

namespace kernel {

enum SystemCall : long {
  SysRead = 0,
  SysWrite = 1,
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

// The calls behind fileStatus and mapAnonymous (platform/linux/system_calls.h).
inline constexpr SystemCall FileStatusCall = SysFstat, MapMemoryCall = SysMmap;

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

inline long systemCall(SystemCall number, long a, long b, long c, long d, long e) {
  long result;
  register long fourth asm("r10") = d;
  register long fifth asm("r8") = e;
  asm volatile("syscall"
               : "=a"(result)
               : "0"(number), "D"(a), "S"(b), "d"(c), "r"(fourth), "r"(fifth)
               : "rcx", "r11", "memory");
  return result;
}

inline long systemCall(SystemCall number, long a, long b, long c, long d, long e, long f) {
  long result;
  register long fourth asm("r10") = d;
  register long fifth asm("r8") = e;
  register long sixth asm("r9") = f;
  asm volatile("syscall"
               : "=a"(result)
               : "0"(number), "D"(a), "S"(b), "d"(c), "r"(fourth), "r"(fifth), "r"(sixth)
               : "rcx", "r11", "memory");
  return result;
}

// fstat fills 144 bytes; of them only the file's type and permissions are read here.
struct FileStatus {
  std::uint8_t before[24];
  std::uint32_t mode;
  std::uint8_t after[116];
};
static_assert(sizeof(FileStatus) == 144);

}  // namespace kernel
