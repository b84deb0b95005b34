// count.sh's method check on aarch64, without a C library: the count, argv[1]'s digit times
// 1000, in five instructions; the body (add, subs, b.ne) run that many times; exit(0) in three.

        .text
        .globl  _start
_start:
        ldr     x0, [sp, #16]           // argv[1], above the argument count and argv[0]
        ldrb    w1, [x0]
        sub     w1, w1, #'0'
        mov     w2, #1000
        mul     w1, w1, w2
1:      add     w0, w0, w1              // the body: three instructions
        subs    w1, w1, #1
        b.ne    1b
        mov     x0, #0                  // exit(0)
        mov     x8, #93
        svc     #0

        .section .note.GNU-stack, "", %progbits
