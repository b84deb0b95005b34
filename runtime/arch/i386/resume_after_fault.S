# resumeAfterFault: where a translated fault resumes its thread. It is entered, not called:
# the stack and every register but the instruction pointer are as they were at the fault, so
# %ebp is the frame that was active there.
#
# It takes the newest resume entry, gives the x87 unit a clean state when the fault came from
# it, and enters haltWithError(code, address, frame) with a return address of the faulting
# instruction and the stack aligned as at any call: the frame record that haltWithError builds
# then holds the fault's frame and address, exactly as if that instruction had called it.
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
1:      leal    C_NAME(resumeStack)(,%eax,8), %edx  # the entry: faultAddress, errorNumber, resetFpu
        cmpb    $0, 5(%edx)
        je      2f
        fninit                                  # drops the pending exception with the rest
        fldcw   C_NAME(fpuControlDefaultWord)
        # The fault may strike with the stack pointer at any word; haltWithError and all it calls
        # are compiled for the 16-byte alignment that every call site keeps, so it is restored
        # here (the words skipped lie below the stack pointer at the fault, in free stack).
2:      andl    $-16, %esp
        subl    $4, %esp                        # + 3 arguments + return address = 16
        pushl   %ebp                            # frame
        pushl   (%edx)                          # address
        movzbl  4(%edx), %ecx
        pushl   %ecx                            # code
        pushl   (%edx)                          # "return address": the faulting instruction
        jmp     C_NAME(haltWithError)
#ifdef __ELF__
        .size   C_NAME(resumeAfterFault), . - C_NAME(resumeAfterFault)

        .section .note.GNU-stack, "", @progbits
#endif
