// The loop check's entry and exit on x86-64 (loop_check.S).

        // ECX: the first character of argv[1], which lies above the argument count.
        .macro  firstArgumentCharacter
        movq    16(%rsp), %rax
        movzbl  (%rax), %ecx
        .endm

        // exit(0)
        .macro  exitWithZero
        movl    $60, %eax
        xorl    %edi, %edi
        syscall
        .endm
