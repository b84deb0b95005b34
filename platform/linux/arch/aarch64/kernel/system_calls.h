// The system calls as the aarch64 kernel takes them: the call number goes in X8, the arguments in
// X0 to X5, `svc #0` enters the kernel, and X0 holds the result; every other register is kept.
// The numbers are the kernel's generic table.
#pragma once

#include "kernel/generic_calls.h"

namespace kernel {

inline long systemCall(SystemCall number, long a = 0, long b = 0, long c = 0, long d = 0,
                       long e = 0, long f = 0) {
  register long call asm("x8") = number;
  register long first asm("x0") = a;
  register long second asm("x1") = b;
  register long third asm("x2") = c;
  register long fourth asm("x3") = d;
  register long fifth asm("x4") = e;
  register long sixth asm("x5") = f;
  asm volatile("svc #0"
               : "+r"(first)
               : "r"(call), "r"(second), "r"(third), "r"(fourth), "r"(fifth), "r"(sixth)
               : "memory");
  return first;
}

}  // namespace kernel
