# _start: where the kernel starts a program that is linked without the C library. The stack
# pointer points at the initial stack: the argument count, the argument pointers and a null
# word, the environment pointers and a null word, the auxiliary vector, and above them the
# strings. Static constructors, if any object file brings one, run first; then startProcess
# takes over with the count and the argument pointers, and never returns.

        .text
        .globl  _start
        .type   _start, @function
_start:
        xorl    %ebp, %ebp              # the outermost frame has no caller
        movl    %esp, %esi
        andl    $-16, %esp              # every call is made with the stack 16-byte aligned
        movl    $__init_array_start, %ebx
1:      cmpl    $__init_array_end, %ebx
        jae     2f
        call    *(%ebx)
        addl    $4, %ebx
        jmp     1b
2:      subl    $8, %esp
        leal    4(%esi), %eax
        pushl   %eax                    # the argument pointers
        pushl   (%esi)                  # the argument count
        call    startProcess
        hlt
        .size   _start, . - _start

        .section .note.GNU-stack, "", @progbits
