// A loop of known length, to check the counting method of count.sh: the loop runs K times 1000,
// K being the digit given as the first argument, and its body is three instructions. Everything
// else is the same for every K: five instructions before the loop and three after, so the counts
// for K = 2 and K = 1 differ by exactly 3000. No C library: the process entry is the whole
// program.

        .text
        .globl  _start
_start:
        ld      a0, 16(sp)              // argv[1], above the argument count and argv[0]
        lbu     a1, 0(a0)
        addi    a1, a1, -'0'
        li      a2, 1000
        mul     a1, a1, a2
1:      add     a0, a0, a1              // the body: three instructions
        addi    a1, a1, -1
        bnez    a1, 1b
        li      a0, 0                   // exit(0)
        li      a7, 93
        ecall

        .section .note.GNU-stack, "", %progbits
