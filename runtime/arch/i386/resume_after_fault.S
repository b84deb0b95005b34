# resumeAfterFault: where a translated fault resumes its thread. It is entered, not called:
# the stack and every register but the instruction pointer are as they were at the fault, so
# %ebp is the frame that was active there. The registers of the interrupted routine are dead:
# it never runs again.
#
# It takes the newest resume entry, resets the Real80 unit through fpuReset (platform/real80.h)
# when the fault came from it, and enters haltWithError(code, address, frame) with a return
# address of the faulting instruction and the stack aligned as at any call: the frame record
# that haltWithError builds then holds the fault's frame and address, exactly as if that
# instruction had called it.
#
# The same source assembles for ELF and for PE/COFF: C names there carry the target's label
# prefix (an underscore on 32-bit Windows), and only ELF knows symbol types and sizes.

#define JOIN2(a, b) a##b
#define JOIN(a, b) JOIN2(a, b)
#define C_NAME(name) JOIN(__USER_LABEL_PREFIX__, name)

        .text
        .globl  C_NAME(resumeAfterFault)
#ifdef __ELF__
        .type   C_NAME(resumeAfterFault), @function
#endif
C_NAME(resumeAfterFault):
        movzbl  C_NAME(resumeDepth), %eax
        testl   %eax, %eax
        jz      1f
        decl    %eax
        movb    %al, C_NAME(resumeDepth)
        # The fault may strike with the stack pointer at any word; fpuReset, haltWithError and all
        # they call are compiled for the 16-byte alignment that every call site keeps, so it is
        # restored here (the words skipped lie below the stack pointer at the fault, in free stack).
1:      andl    $-16, %esp
        leal    C_NAME(resumeStack)(,%eax,8), %ebx  # the entry: faultAddress, errorNumber, resetFpu
        cmpb    $0, 5(%ebx)
        je      2f
        subl    $12, %esp                       # + 1 argument = 16
        movzwl  C_NAME(fpuControlDefaultWord), %eax
        pushl   %eax
        call    C_NAME(fpuReset)                # drops the pending exception with the rest
        addl    $16, %esp
2:      subl    $4, %esp                        # + 3 arguments + return address = 16
        pushl   %ebp                            # frame
        pushl   (%ebx)                          # address
        movzbl  4(%ebx), %ecx
        pushl   %ecx                            # code
        pushl   (%ebx)                          # "return address": the faulting instruction
        jmp     C_NAME(haltWithError)
#ifdef __ELF__
        .size   C_NAME(resumeAfterFault), . - C_NAME(resumeAfterFault)

        .section .note.GNU-stack, "", @progbits
#endif
