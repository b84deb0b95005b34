// _start: where the kernel starts a program that is linked without the C library. SP points at
// the initial stack, 16-byte aligned: the argument count, the argument pointers and a null word,
// the environment pointers and a null word, the auxiliary vector, and above them the strings,
// every entry a 64-bit word. GP gets the global pointer first, which the linker may have made
// code address data through, and must be set without that help. Static constructors, if any
// object file brings one, run then; then startProcess takes over with the count and the argument
// pointers, and never returns.

        .text
        .globl  _start
        .type   _start, %function
_start:
        .option push
        .option norelax
        lla     gp, __global_pointer$
        .option pop
        li      s0, 0                   // the outermost frame has no caller
        li      ra, 0
        mv      s1, sp                  // kept across the calls, as are S2 and S3
        lla     s2, __init_array_start
        lla     s3, __init_array_end
1:      bgeu    s2, s3, 2f
        ld      t0, 0(s2)
        addi    s2, s2, 8
        jalr    t0
        j       1b
2:      ld      a0, 0(s1)               // the argument count
        addi    a1, s1, 8               // the argument pointers
        call    startProcess
        unimp
        .size   _start, . - _start

        .section .note.GNU-stack, "", %progbits
