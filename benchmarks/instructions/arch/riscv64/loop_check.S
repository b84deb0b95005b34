// count.sh's method check for riscv64 (3008 instructions for "1", 6008 for "2"): the process
// entry alone, which computes 1000 K in five instructions, loops through add, addi and bnez,
// and leaves by ecall.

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
