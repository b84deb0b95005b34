// The system calls as the i386 kernel takes them: the call number goes in EAX, the arguments in
// EBX, ECX, EDX, ESI, EDI and EBP, `int $0x80` enters the kernel, and EAX holds the result.
#pragma once

#include <cstdint>

namespace kernel {

enum SystemCall : long {
  SysRead = 3,
  SysWrite = 4,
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

// The calls behind fileStatus and mapAnonymous (platform/linux/system_calls.h): fstat64, since
// the record of the older fstat has no room for 64-bit sizes, and mmap2, which takes its
// arguments in registers, as the older mmap does not, and its offset in pages (it is 0 here).
inline constexpr SystemCall FileStatusCall = SysFstat64, MapMemoryCall = SysMmap2;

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

inline long systemCall(SystemCall number, long a, long b, long c, long d, long e) {
  long result;
  asm volatile("int $0x80"
               : "=a"(result)
               : "0"(number), "b"(a), "c"(b), "d"(c), "S"(d), "D"(e)
               : "memory");
  return result;
}

// EBP, which carries the sixth argument, is the frame pointer: the argument is pushed and
// exchanged with it, and EBP comes back from the stack after the call. A push reads an operand
// addressed by ESP before it moves ESP.
inline long systemCall(SystemCall number, long a, long b, long c, long d, long e, long f) {
  long result;
  asm volatile(
      "pushl %[sixth]\n\t"
      "xchgl %%ebp, (%%esp)\n\t"
      "int $0x80\n\t"
      "popl %%ebp"
      : "=a"(result)
      : "0"(number), "b"(a), "c"(b), "d"(c), "S"(d), "D"(e), [sixth] "g"(f)
      : "memory");
  return result;
}

// fstat64 fills 96 bytes; of them only the file's type and permissions are read here.
struct FileStatus {
  std::uint8_t before[16];
  std::uint32_t mode;
  std::uint8_t after[76];
};
static_assert(sizeof(FileStatus) == 96);

}  // namespace kernel
