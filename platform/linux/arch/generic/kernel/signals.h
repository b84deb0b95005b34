// The signals as the kernel defines them for most processors (its generic signal.h,
// signal-defs.h and siginfo.h; x86's own signal.h gives the same numbers and the same alternate
// stack): the numbers of the signals that this layer handles or
// ignores, the flags of a handler's disposition, the alternate stack that handlers run on, and
// the head of the siginfo that a handler receives, laid out in words of the processor's size (a
// long), checked by the asserts. A processor whose kernel defines them otherwise (alpha, mips,
// parisc and sparc number signals and flags their own way; mips also orders the alternate
// stack's and siginfo's fields otherwise) gives its own kernel/signals.h.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kernel {

inline constexpr int SIGILL = 4;
inline constexpr int SIGTRAP = 5;
inline constexpr int SIGBUS = 7;
inline constexpr int SIGFPE = 8;
inline constexpr int SIGSEGV = 11;
inline constexpr int SIGPIPE = 13;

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

}  // namespace kernel
