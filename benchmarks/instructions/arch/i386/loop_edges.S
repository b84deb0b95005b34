// The loop check's entry and exit on i386 (loop_check.S).

        // ECX: the first character of argv[1], which lies above the argument count.
        .macro  firstArgumentCharacter
        movl    8(%esp), %eax
        movzbl  (%eax), %ecx
        .endm

        // exit(0)
        .macro  exitWithZero
        movl    $1, %eax
        xorl    %ebx, %ebx
        int     $0x80
        .endm
