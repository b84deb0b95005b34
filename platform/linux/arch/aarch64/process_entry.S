// _start: where the kernel starts a program that is linked without the C library. SP points at
// the initial stack, 16-byte aligned: the argument count, the argument pointers and a null word,
// the environment pointers and a null word, the auxiliary vector, and above them the strings,
// every entry a 64-bit word. Static constructors, if any object file brings one, run first; then
// startProcess takes over with the count and the argument pointers, and never returns.

        .text
        .globl  _start
        .type   _start, %function
_start:
        mov     x29, #0                 // the outermost frame has no caller
        mov     x30, #0
        mov     x19, sp                 // kept across the calls, as are X20 and X21
        adrp    x20, __init_array_start
        add     x20, x20, :lo12:__init_array_start
        adrp    x21, __init_array_end
        add     x21, x21, :lo12:__init_array_end
1:      cmp     x20, x21
        b.hs    2f
        ldr     x16, [x20], #8
        blr     x16
        b       1b
2:      ldr     x0, [x19]               // the argument count
        add     x1, x19, #8             // the argument pointers
        bl      startProcess
        udf     #0
        .size   _start, . - _start

        .section .note.GNU-stack, "", %progbits
