// The system calls as the aarch64 kernel takes them: the call number goes in X8, the arguments in
// X0 to X5, `svc #0` enters the kernel, and X0 holds the result; every other register is kept.
// The numbers are the kernel's generic table, with a `struct stat` of its own.
#pragma once

#include <cstdint>

namespace kernel {

enum SystemCall : long {
  SysGetcwd = 17,
  SysRead = 63,
  SysWrite = 64,
  SysFstat = 80,
  SysExitGroup = 94,
  SysTgkill = 131,
  SysSigaltstack = 132,
  SysRtSigaction = 134,
  SysRtSigreturn = 139,
  SysGetpid = 172,
  SysGettid = 178,
  SysMmap = 222,
  SysMprotect = 226,
};

// The calls behind fileStatus and mapAnonymous (platform/linux/system_calls.h).
inline constexpr SystemCall FileStatusCall = SysFstat, MapMemoryCall = SysMmap;

inline long systemCall(SystemCall number, long a = 0, long b = 0, long c = 0, long d = 0,
                       long e = 0, long f = 0) {
  register long call asm("x8") = number;
  register long first asm("x0") = a;
  register long second asm("x1") = b;
  register long third asm("x2") = c;
  register long fourth asm("x3") = d;
  register long fifth asm("x4") = e;
  register long sixth asm("x5") = f;
  asm volatile("svc #0"
               : "+r"(first)
               : "r"(call), "r"(second), "r"(third), "r"(fourth), "r"(fifth), "r"(sixth)
               : "memory");
  return first;
}

// fstat fills the generic 128-byte record; of it only the file's type and permissions are read
// here.
struct FileStatus {
  std::uint8_t before[16];
  std::uint32_t mode;
  std::uint8_t after[108];
};
static_assert(sizeof(FileStatus) == 128);

}  // namespace kernel
