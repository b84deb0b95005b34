// The kernel's system calls, made directly, one function for each. How a call enters the kernel
// and under which number is the processor's (processor/system_calls.h); on every processor the
// result alone tells a failure (kernel::failed), and nothing else records it.
#pragma once

#include <cstdint>

#include "platform/linux/kernel_abi.h"

#include "kernel/system_calls.h"

namespace kernel {

inline long read(int descriptor, void* buffer, std::uint32_t count) {
  return systemCall(SysRead, descriptor, word(buffer), static_cast<long>(count));
}

inline long write(int descriptor, const void* buffer, std::uint32_t count) {
  return systemCall(SysWrite, descriptor, word(buffer), static_cast<long>(count));
}

// The working directory's path, NUL-ended, if it fits in `size` bytes; gives its length with the
// NUL.
inline long currentDirectory(char* path, std::uint32_t size) {
  return systemCall(SysGetcwd, word(path), static_cast<long>(size));
}

inline long protectMemory(void* address, std::uintptr_t size, std::uint32_t protection) {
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

}  // namespace kernel
