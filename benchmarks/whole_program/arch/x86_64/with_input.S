// Runs a program with a file on its standard input, for the timing tool, which starts every
// command with an empty one. It is an x86-64 process entry and three system calls, so that its
// own share of every run stays small, and the same for every program it starts:
//
//   with_input FILE [PROGRAM [ARGUMENT...]]
//
// It closes standard input, so that opening FILE gives descriptor 0, and then becomes PROGRAM,
// with the environment that it was given. Without PROGRAM it exits with 0: its own share alone.
// It exits with 127 when FILE cannot be opened or PROGRAM cannot be run.
        .text
        .globl  _start
_start:
        xorl    %edi, %edi              // close(0)
        movl    $3, %eax
        syscall
        movq    16(%rsp), %rdi          // open(argv[1], O_RDONLY)
        xorl    %esi, %esi
        movl    $2, %eax
        syscall
        testq   %rax, %rax
        jnz     failed
        movq    (%rsp), %rcx            // argc
        cmpq    $2, %rcx
        jbe     done
        leaq    24(%rsp), %rsi          // execve(argv[2], argv + 2, argv + argc + 1)
        movq    (%rsi), %rdi
        leaq    16(%rsp,%rcx,8), %rdx
        movl    $59, %eax
        syscall
failed:
        movl    $127, %edi
        jmp     exit
done:
        xorl    %edi, %edi
exit:
        movl    $60, %eax
        syscall

        .section .note.GNU-stack, "", @progbits
