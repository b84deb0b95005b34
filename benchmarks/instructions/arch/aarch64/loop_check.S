// A loop of known length, to check the counting method of count.sh: the loop runs K times 1000,
// K being the digit given as the first argument, and its body is three instructions. Everything
// else is the same for every K: five instructions before the loop and three after, so the counts
// for K = 2 and K = 1 differ by exactly 3000. No C library: the process entry is the whole
// program.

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
