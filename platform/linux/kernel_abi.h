// What the i386 Linux kernel defines at its system-call boundary and that this layer uses: the
// numbers of signals, error codes and flags, and the layout of the records that pass between the
// kernel and the process. Each layout is that of the 32-bit kernel ABI, checked by the asserts.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kernel {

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
inline constexpr std::uint32_t SA_RESTORER = 0x04000000;
inline constexpr std::uint32_t SA_ONSTACK = 0x08000000;

// How rt_sigaction takes a disposition. The signal mask is 64 bits wide, one bit for each signal
// from 1; its size in bytes is rt_sigaction's fourth argument. With SA_RESTORER the handler
// returns into `restorer`, which must end the handling with rt_sigreturn.
struct SignalAction {
  std::uintptr_t handler;
  std::uint32_t flags;
  void (*restorer)();
  std::uint32_t mask[2];
};
inline constexpr std::uint32_t SignalMaskBytes = sizeof(SignalAction::mask);
static_assert(offsetof(SignalAction, flags) == 4 && offsetof(SignalAction, restorer) == 8 &&
              offsetof(SignalAction, mask) == 12 && sizeof(SignalAction) == 20);

// The alternate stack on which handlers with SA_ONSTACK run (sigaltstack's stack_t).
struct SignalStack {
  void* base;
  int flags;
  std::uint32_t size;
};
static_assert(sizeof(SignalStack) == 12);

// The first words of the 128-byte siginfo that a handler with SA_SIGINFO receives; for the fault
// signals the union that follows the three numbers begins with the faulting data address.
struct SignalInfo {
  int signal;
  int error;
  int code;
  std::uintptr_t faultAddress;
};
static_assert(offsetof(SignalInfo, code) == 8 && offsetof(SignalInfo, faultAddress) == 12);

// The legacy x87 state that `MachineContext::fpuState` points to; its first two words hold the
// control and status words (zero-extended or with the upper half set, depending on how the
// kernel saved them). Only those two are read here.
struct FpuState {
  std::uint32_t controlWord;
  std::uint32_t statusWord;
};

// The registers of the interrupted thread as the kernel saves them for a handler (sigcontext).
// On return from the handler the kernel restores them from here, the stack pointer from `esp`;
// `espAtSignal` is a copy for the handler's information only.
struct MachineContext {
  std::uint16_t gs, gsHigh, fs, fsHigh, es, esHigh, ds, dsHigh;
  std::uint32_t edi, esi, ebp, esp, ebx, edx, ecx, eax;
  std::uint32_t trapNumber;
  std::uint32_t errorCode;
  std::uint32_t eip;
  std::uint16_t cs, csHigh;
  std::uint32_t eflags;
  std::uint32_t espAtSignal;
  std::uint16_t ss, ssHigh;
  const FpuState* fpuState;  // null when the thread had not used the x87 unit
  std::uint32_t oldMask;
  std::uint32_t cr2;
};
static_assert(offsetof(MachineContext, edi) == 16 && offsetof(MachineContext, eax) == 44 &&
              offsetof(MachineContext, trapNumber) == 48 && offsetof(MachineContext, eip) == 56 &&
              offsetof(MachineContext, eflags) == 64 && offsetof(MachineContext, ss) == 72 &&
              offsetof(MachineContext, fpuState) == 76 && sizeof(MachineContext) == 88);

// The third argument of a handler with SA_SIGINFO (ucontext).
struct UserContext {
  std::uint32_t flags;
  UserContext* link;
  SignalStack stack;
  MachineContext machine;
  std::uint32_t mask[2];
};
static_assert(offsetof(UserContext, machine) == 20);

inline constexpr std::uint32_t PROT_NONE = 0;
inline constexpr std::uint32_t PROT_READ = 1;
inline constexpr std::uint32_t PROT_WRITE = 2;
inline constexpr std::uint32_t PROT_EXEC = 4;
inline constexpr std::uint32_t MAP_PRIVATE = 0x02;
inline constexpr std::uint32_t MAP_FIXED = 0x10;
inline constexpr std::uint32_t MAP_ANONYMOUS = 0x20;
inline constexpr std::uint32_t MAP_NORESERVE = 0x4000;
// At the address given or nowhere: fails with EEXIST where a mapping is already. A kernel older
// than the flag ignores it, and takes the address as a hint.
inline constexpr std::uint32_t MAP_FIXED_NOREPLACE = 0x100000;

// fstat64 fills 96 bytes; of them only the file's type and permissions are read here.
struct FileStatus {
  std::uint8_t before[16];
  std::uint32_t mode;
  std::uint8_t after[76];
};
static_assert(sizeof(FileStatus) == 96);

inline constexpr std::uint32_t S_IFMT = 0170000;
inline constexpr std::uint32_t S_IFIFO = 0010000;
inline constexpr std::uint32_t S_IFCHR = 0020000;
inline constexpr std::uint32_t S_IFSOCK = 0140000;

}  // namespace kernel
