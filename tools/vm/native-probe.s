# Tells tools/vm/run whether this host runs the project's i386 programs itself: on a kernel that
# runs i386 code, the x87 reports the division by zero below, unmasked, at the fwait, and the
# program dies of SIGFPE. Under a user-mode emulator, which reports no x87 exception, it exits
# with 0; a kernel without i386 support refuses to run it at all.
        .globl  _start
        .text
_start:
        fninit
        pushl   $0x037b                 # every exception masked but division by zero
        fldcw   (%esp)
        fldz
        fld1
        fdiv    %st(1), %st             # 1 / 0
        fwait
        movl    $1, %eax                # exit(0)
        xorl    %ebx, %ebx
        int     $0x80
