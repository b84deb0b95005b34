// The kernel's generic table of system calls, which the processors without a table of their own
// use, and its `struct stat`. How a call enters the kernel is the processor's
// (its kernel/system_calls.h).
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

// fstat fills the generic 128-byte record; of it only the file's type and permissions are read
// here.
struct FileStatus {
  std::uint8_t before[16];
  std::uint32_t mode;
  std::uint8_t after[108];
};
static_assert(sizeof(FileStatus) == 128);

}  // namespace kernel
