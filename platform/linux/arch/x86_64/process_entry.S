# _start: where the kernel starts a program that is linked without the C library. The stack
# pointer points at the initial stack: the argument count, the argument pointers and a null
# word, the environment pointers and a null word, the auxiliary vector, and above them the
# strings, every entry a 64-bit word. Static constructors, if any object file brings one, run
# first; then startProcess takes over with the count and the argument pointers, and never
# returns.

        .text
        .globl  _start
        .type   _start, @function
_start:
        xorl    %ebp, %ebp              # the outermost frame has no caller
        movq    %rsp, %r12              # kept across the calls, as are RBX and R13
        andq    $-16, %rsp              # every call is made with the stack 16-byte aligned
        leaq    __init_array_start(%rip), %rbx
        leaq    __init_array_end(%rip), %r13
1:      cmpq    %r13, %rbx
        jae     2f
        call    *(%rbx)
        addq    $8, %rbx
        jmp     1b
2:      movl    (%r12), %edi            # the argument count
        leaq    8(%r12), %rsi           # the argument pointers
        call    startProcess
        hlt
        .size   _start, . - _start

        .section .note.GNU-stack, "", @progbits
