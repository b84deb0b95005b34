// The system calls as the aarch64 kernel takes them: the call number goes in X8, the arguments in
// X0 to X5, `svc #0` enters the kernel, and X0 holds the result; every other register is kept.
// The numbers are the kernel's generic table, which has no `open` (openat from the working
// directory serves) and a `struct stat` of its own. The calls whose numbers, arguments or records
// are the processor's own are made here in full.
#pragma once

#include <cstdint>

#include "platform/linux/kernel_abi.h"

namespace kernel {

enum SystemCall : long {
  SysGetcwd = 17,
  SysOpenat = 56,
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

// The directory that a relative path of openat is taken against: the working directory.
inline constexpr long AtWorkingDirectory = -100;

inline long openForReading(const char* path) {
  constexpr long ReadOnly = 0;
  return systemCall(SysOpenat, AtWorkingDirectory, word(path), ReadOnly);
}

// fstat fills the generic 128-byte record; of it only the file's type and permissions are read
// here.
struct FileStatus {
  std::uint8_t before[16];
  std::uint32_t mode;
  std::uint8_t after[108];
};
static_assert(sizeof(FileStatus) == 128);

inline long fileStatus(int descriptor, FileStatus* status) {
  return systemCall(SysFstat, descriptor, word(status));
}

// Fresh private zero pages, not backed by a file (mmap with descriptor -1 and offset 0); the
// address is a hint unless `flags` say otherwise.
inline long mapAnonymous(void* hint, std::uintptr_t size, std::uint32_t protection,
                         std::uint32_t flags) {
  return systemCall(SysMmap, word(hint), static_cast<long>(size), static_cast<long>(protection),
                    static_cast<long>(flags | MAP_PRIVATE | MAP_ANONYMOUS), -1, 0);
}

[[noreturn]] inline void exitGroup(int code) {
  systemCall(SysExitGroup, code);
  __builtin_unreachable();
}

}  // namespace kernel
