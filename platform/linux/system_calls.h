// The kernel's system calls, made directly: on 32-bit x86 the call number goes in EAX, the
// arguments in EBX, ECX, EDX, ESI, EDI and EBP, `int $0x80` enters the kernel, and EAX holds the
// result. A result from -4095 to -1 is a failure, the error number negated; nothing else
// records it.
#pragma once

#include <cstdint>

#include "platform/linux/kernel_abi.h"

namespace kernel {

enum SystemCall : long {
  SysRead = 3,
  SysWrite = 4,
  SysOpen = 5,
  SysGetpid = 20,
  SysReadlink = 85,
  SysMunmap = 91,
  SysMprotect = 125,
  SysRtSigreturn = 173,
  SysRtSigaction = 174,
  SysSigaltstack = 186,
  SysMmap2 = 192,
  SysFstat64 = 197,
  SysGettid = 224,
  SysExitGroup = 252,
  SysTgkill = 270,
};

inline bool failed(long result) {
  return static_cast<unsigned long>(result) > static_cast<unsigned long>(-4096);
}

// The error number of a failed call.
inline int errorOf(long result) {
  return static_cast<int>(-result);
}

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

template <typename T>
long word(T* pointer) {
  return static_cast<long>(reinterpret_cast<std::uintptr_t>(pointer));
}

inline long read(int descriptor, void* buffer, std::uint32_t count) {
  return systemCall(SysRead, descriptor, word(buffer), static_cast<long>(count));
}

inline long write(int descriptor, const void* buffer, std::uint32_t count) {
  return systemCall(SysWrite, descriptor, word(buffer), static_cast<long>(count));
}

inline long openForReading(const char* path) {
  constexpr long ReadOnly = 0;
  return systemCall(SysOpen, word(path), ReadOnly);
}

inline long fileStatus(int descriptor, FileStatus* status) {
  return systemCall(SysFstat64, descriptor, word(status));
}

inline long readLink(const char* path, char* target, std::uint32_t size) {
  return systemCall(SysReadlink, word(path), word(target), static_cast<long>(size));
}

// Fresh private zero pages, not backed by a file (mmap2 with descriptor -1 and offset 0); the
// address is a hint unless `flags` say otherwise. EBP carries the sixth argument, so it is saved
// around the call.
inline long mapAnonymous(void* hint, std::uint32_t size, std::uint32_t protection,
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

inline long unmapMemory(void* address, std::uint32_t size) {
  return systemCall(SysMunmap, word(address), static_cast<long>(size));
}

inline long protectMemory(void* address, std::uint32_t size, std::uint32_t protection) {
  return systemCall(SysMprotect, word(address), static_cast<long>(size),
                    static_cast<long>(protection));
}

inline long setSignalAction(int signal, const SignalAction& action) {
  return systemCall(SysRtSigaction, signal, word(&action), 0, SignalMaskBytes);
}

inline long setSignalStack(const SignalStack& stack) {
  return systemCall(SysSigaltstack, word(&stack), 0);
}

// Sends a signal to one thread of a process.
inline long signalThread(long process, long thread, int signal) {
  return systemCall(SysTgkill, process, thread, signal);
}

inline long processId() {
  return systemCall(SysGetpid);
}

inline long threadId() {
  return systemCall(SysGettid);
}

[[noreturn]] inline void exitGroup(int code) {
  asm volatile("int $0x80" : : "a"(SysExitGroup), "b"(code) : "memory");
  __builtin_unreachable();
}

}  // namespace kernel
