// _start of the delivery cases' program without a C library (emulated_cases.cpp) on i386: the
// initial stack holds the argument count, then the argument pointers; runNamed gets the first
// argument, and its result is the exit code.
#pragma once

asm(".globl _start\n_start:\n\t"
    "pushl 8(%esp)\n\t"
    "call runNamed\n\t"
    "movl %eax, %ebx\n\t"
    "movl $1, %eax\n\t"
    "int $0x80");
