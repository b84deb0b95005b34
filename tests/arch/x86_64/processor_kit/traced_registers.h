// A traced x86-64 program's system call, read from its registers when it enters and leaves the
// kernel: the call's number (RAX, which the kernel keeps in orig_rax), its first and third
// arguments (RDI, RDX) and its result (RAX).
#pragma once

#include <sys/user.h>

namespace test_kit {

inline long tracedCallNumber(const user_regs_struct& registers) {
  return static_cast<long>(registers.orig_rax);
}

inline long tracedFirstArgument(const user_regs_struct& registers) {
  return static_cast<long>(registers.rdi);
}

inline long tracedThirdArgument(const user_regs_struct& registers) {
  return static_cast<long>(registers.rdx);
}

inline long tracedResult(const user_regs_struct& registers) {
  return static_cast<long>(registers.rax);
}

}  // namespace test_kit
