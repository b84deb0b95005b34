// _start of the delivery cases' program without a C library (emulated_cases.cpp) on x86-64: the
// initial stack holds the argument count, then the argument pointers; runNamed gets the first
// argument, and its result is the exit code.
#pragma once

asm(".globl _start\n_start:\n\t"
    "movq 16(%rsp), %rdi\n\t"
    "call runNamed\n\t"
    "movl %eax, %edi\n\t"
    "movl $60, %eax\n\t"
    "syscall");
