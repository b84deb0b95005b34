// What is the same at the Linux kernel's system-call boundary on every processor, and that this
// layer uses: how a call's result tells a failure, a pointer as an argument, the codes of an
// arithmetic fault, a signal's default and ignored dispositions, the auxiliary vector's types, a
// private mapping and the file types. What a processor's kernel may define otherwise lies in
// platform/linux/arch/PROCESSOR (or its family's or the generic folder, which most take) as
// kernel/NAME.h: the error numbers (kernel/error_numbers.h), the signals' numbers, flags and
// records (kernel/signals.h), the protections and flags of a mapping (kernel/memory_mapping.h),
// the call numbers and the file status (kernel/system_calls.h) and the register context of a
// signal (kernel/signal_context.h).
#pragma once

#include <cstdint>

namespace kernel {

// A system call's result from -4095 to -1 is a failure: the error number, negated. That is what
// systemCall gives on every processor: one whose kernel reports a failure apart from the result
// (mips and sparc do, in a register or a flag) makes it so in its kernel/system_calls.h.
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

// The auxiliary vector, which the kernel lays on a program's first stack after the environment's
// null word: pairs of words, a type and its value, ended by the type AT_NULL. AT_EXECFN's value
// is the path that the program was started by, as execve was given it.
inline constexpr std::uintptr_t AT_NULL = 0;
inline constexpr std::uintptr_t AT_EXECFN = 31;

inline constexpr std::uint32_t MAP_PRIVATE = 0x02;

inline constexpr std::uint32_t S_IFMT = 0170000;
inline constexpr std::uint32_t S_IFIFO = 0010000;
inline constexpr std::uint32_t S_IFCHR = 0020000;
inline constexpr std::uint32_t S_IFSOCK = 0140000;

}  // namespace kernel
