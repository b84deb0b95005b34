// A loop of known length, to check the counting method of count.sh (the x86 family's): the loop
// runs K times 1000, K being the digit given as the first argument, and its body is three
// instructions. Everything else is the same for every K, so the counts for K = 2 and K = 1 differ
// by exactly 3000. No C library: the process entry is the whole program. How it reads its
// argument and exits is the processor's (arch/PROCESSOR/loop_edges.S: two instructions and three).
#include "loop_edges.S"

        .text
        .globl  _start
_start:
        firstArgumentCharacter          // in ECX
        subl    $'0', %ecx
        imull   $1000, %ecx, %ecx
        xorl    %eax, %eax
1:      addl    %ecx, %eax              // the body: three instructions
        decl    %ecx
        jnz     1b
        exitWithZero

        .section .note.GNU-stack, "", @progbits
