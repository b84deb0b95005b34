// A traced i386 program's system call, read from its registers when it enters and leaves the
// kernel: the call's number (EAX, which the kernel keeps in orig_eax), its first and third
// arguments (EBX, EDX) and its result (EAX).
#pragma once

#include <sys/user.h>

namespace test_kit {

inline long tracedCallNumber(const user_regs_struct& registers) {
  return registers.orig_eax;
}

inline long tracedFirstArgument(const user_regs_struct& registers) {
  return registers.ebx;
}

inline long tracedThirdArgument(const user_regs_struct& registers) {
  return registers.edx;
}

inline long tracedResult(const user_regs_struct& registers) {
  return registers.eax;
}

}  // namespace test_kit
