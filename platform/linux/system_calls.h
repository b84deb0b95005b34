// The kernel's system calls, made directly, one function for each, the same on every processor.
// How a call enters the kernel, under which number, and the records whose layout is the
// processor's are the kernel's for each processor (kernel/system_calls.h); on every processor the
// result alone tells a failure (kernel::failed), and nothing else records it.
#pragma once

#include <cstdint>

#include "platform/linux/kernel_abi.h"

#include "kernel/memory_mapping.h"
#include "kernel/signal_action.h"
#include "kernel/signals.h"
#include "kernel/system_calls.h"

namespace kernel {

inline long read(int descriptor, void* buffer, std::uint32_t count) {
  return systemCall(SysRead, descriptor, word(buffer), static_cast<long>(count));
}

inline long write(int descriptor, const void* buffer, std::uint32_t count) {
  return systemCall(SysWrite, descriptor, word(buffer), static_cast<long>(count));
}

inline long fileStatus(int descriptor, FileStatus* status) {
  return systemCall(FileStatusCall, descriptor, word(status));
}

// The working directory's path, NUL-ended, if it fits in `size` bytes; gives its length with the
// NUL.
inline long currentDirectory(char* path, std::uint32_t size) {
  return systemCall(SysGetcwd, word(path), static_cast<long>(size));
}

// Fresh private zero pages, not backed by a file (descriptor -1 and offset 0); the address is a
// hint unless `flags` say otherwise.
inline long mapAnonymous(void* hint, std::uintptr_t size, std::uint32_t protection,
                         std::uint32_t flags) {
  return systemCall(MapMemoryCall, word(hint), static_cast<long>(size),
                    static_cast<long>(protection),
                    static_cast<long>(flags | MAP_PRIVATE | MAP_ANONYMOUS), -1, 0);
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

[[noreturn]] inline void exitGroup(int code) {
  systemCall(SysExitGroup, code);
  __builtin_unreachable();
}

}  // namespace kernel
