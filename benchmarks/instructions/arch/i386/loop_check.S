// A loop of known length, to check the counting method of count.sh: the loop runs K times 1000,
// K being the digit given as the first argument, and its body is three instructions. Everything
// else is the same for every K, so the counts for K = 2 and K = 1 differ by exactly 3000.
// No C library: the process entry is the whole program.
        .text
        .globl  _start
_start:
        movl    8(%esp), %eax           // argv[1]
        movzbl  (%eax), %ecx
        subl    $'0', %ecx
        imull   $1000, %ecx, %ecx
        xorl    %eax, %eax
1:      addl    %ecx, %eax              // the body: three instructions
        decl    %ecx
        jnz     1b
        movl    $1, %eax                // exit(0)
        xorl    %ebx, %ebx
        int     $0x80

        .section .note.GNU-stack, "", @progbits
