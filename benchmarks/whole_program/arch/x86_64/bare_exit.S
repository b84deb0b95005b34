// The smallest program there is: its process entry only exits, with status 0. The floor for the
// cost of running any program at all; the static C one (exit_only.c) adds the C library's
// start-up and exit to it.
        .text
        .globl  _start
_start:
        movl    $60, %eax               // exit(0)
        xorl    %edi, %edi
        syscall

        .section .note.GNU-stack, "", @progbits
