// The system calls as the riscv64 kernel takes them: the call number goes in A7, the arguments in
// A0 to A5, `ecall` enters the kernel, and A0 holds the result; every other register is kept.
// The numbers are the kernel's generic table.
#pragma once

#include "kernel/generic_calls.h"

namespace kernel {

inline long systemCall(SystemCall number, long a = 0, long b = 0, long c = 0, long d = 0,
                       long e = 0, long f = 0) {
  register long call asm("a7") = number;
  register long first asm("a0") = a;
  register long second asm("a1") = b;
  register long third asm("a2") = c;
  register long fourth asm("a3") = d;
  register long fifth asm("a4") = e;
  register long sixth asm("a5") = f;
  asm volatile("ecall"
               : "+r"(first)
               : "r"(call), "r"(second), "r"(third), "r"(fourth), "r"(fifth), "r"(sixth)
               : "memory");
  return first;
}

}  // namespace kernel
