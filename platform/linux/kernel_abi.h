// What the Linux kernel defines at its system-call boundary and that this layer uses, the same on
// every processor: the numbers of signals, error codes and flags, and the records that the kernel
// lays out in words of the processor's size (a long), checked by the asserts. What differs by
// processor, the call numbers, the file status and the register context of a signal, lies in
// kernel/system_calls.h and kernel/signal_context.h (arch/PROCESSOR).
#pragma once

#include <cstddef>
#include <cstdint>

namespace kernel {

// A system call's result from -4095 to -1 is a failure: the error number, negated.
inline bool failed(long result) {
  return static_cast<unsigned long>(result) > static_cast<unsigned long>(-4096);
}

// The error number of a failed call.
inline int errorOf(long result) {
  return static_cast<int>(-result);
}

// A pointer as a system-call argument: one word.
template <typename T>
long word(T* pointer) {
  return static_cast<long>(reinterpret_cast<std::uintptr_t>(pointer));
}

// Error numbers; a failed system call returns one negated.
inline constexpr int EPERM = 1;
inline constexpr int EINTR = 4;
inline constexpr int EIO = 5;
inline constexpr int ENXIO = 6;
inline constexpr int EBADF = 9;
inline constexpr int EAGAIN = 11;
inline constexpr int ENOMEM = 12;
inline constexpr int EACCES = 13;
inline constexpr int EFAULT = 14;
inline constexpr int ENODEV = 19;
inline constexpr int EISDIR = 21;
inline constexpr int EINVAL = 22;
inline constexpr int EFBIG = 27;
inline constexpr int ENOSPC = 28;
inline constexpr int EPIPE = 32;
inline constexpr int EDQUOT = 122;

// Signals.
inline constexpr int SIGILL = 4;
inline constexpr int SIGTRAP = 5;
inline constexpr int SIGBUS = 7;
inline constexpr int SIGFPE = 8;
inline constexpr int SIGSEGV = 11;
inline constexpr int SIGPIPE = 13;

// What the kernel says about an arithmetic fault, in SignalInfo::code of a SIGFPE.
inline constexpr int FPE_INTDIV = 1;
inline constexpr int FPE_INTOVF = 2;
inline constexpr int FPE_FLTDIV = 3;
inline constexpr int FPE_FLTOVF = 4;
inline constexpr int FPE_FLTUND = 5;
inline constexpr int FPE_FLTRES = 6;
inline constexpr int FPE_FLTINV = 7;
inline constexpr int FPE_FLTSUB = 8;

// The handler slot of a SignalAction: a handler's address, or one of these two.
inline constexpr std::uintptr_t SIG_DFL = 0;
inline constexpr std::uintptr_t SIG_IGN = 1;

inline constexpr std::uint32_t SA_SIGINFO = 0x00000004;
inline constexpr std::uint32_t SA_ONSTACK = 0x08000000;

// The alternate stack on which handlers with SA_ONSTACK run (sigaltstack's stack_t).
struct SignalStack {
  void* base;
  int flags;
  unsigned long size;
};
static_assert(sizeof(SignalStack) == 3 * sizeof(long));

// The first words of the 128-byte siginfo that a handler with SA_SIGINFO receives; for the fault
// signals the union that follows the three numbers, at the next whole word, begins with the
// faulting data address.
struct SignalInfo {
  int signal;
  int error;
  int code;
  std::uintptr_t faultAddress;
};
static_assert(offsetof(SignalInfo, code) == 8 &&
              offsetof(SignalInfo, faultAddress) == (sizeof(long) == 4 ? 12 : 16));

// The auxiliary vector, which the kernel lays on a program's first stack after the environment's
// null word: pairs of words, a type and its value, ended by the type AT_NULL. AT_EXECFN's value
// is the path that the program was started by, as execve was given it.
inline constexpr std::uintptr_t AT_NULL = 0;
inline constexpr std::uintptr_t AT_EXECFN = 31;

inline constexpr std::uint32_t PROT_NONE = 0;
inline constexpr std::uint32_t PROT_READ = 1;
inline constexpr std::uint32_t PROT_WRITE = 2;
inline constexpr std::uint32_t PROT_EXEC = 4;
inline constexpr std::uint32_t MAP_PRIVATE = 0x02;
inline constexpr std::uint32_t MAP_FIXED = 0x10;
inline constexpr std::uint32_t MAP_ANONYMOUS = 0x20;
// At the address given or nowhere: fails with EEXIST where a mapping is already. A kernel older
// than the flag ignores it, and takes the address as a hint.
inline constexpr std::uint32_t MAP_FIXED_NOREPLACE = 0x100000;

inline constexpr std::uint32_t S_IFMT = 0170000;
inline constexpr std::uint32_t S_IFIFO = 0010000;
inline constexpr std::uint32_t S_IFCHR = 0020000;
inline constexpr std::uint32_t S_IFSOCK = 0140000;

}  // namespace kernel
