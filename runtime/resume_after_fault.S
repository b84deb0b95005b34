# resumeAfterFault: where a translated fault resumes its thread. It is entered, not called:
# the stack and every register but the instruction pointer are as they were at the fault, so
# %ebp is the frame that was active there.
#
# It takes the newest resume entry, gives the x87 unit a clean state when the fault came from
# it, and enters haltWithError(code, address, frame) with a return address of the faulting
# instruction and the stack aligned as at any call: the frame record that haltWithError builds
# then holds the fault's frame and address, exactly as if that instruction had called it.

        .text
        .globl  resumeAfterFault
        .type   resumeAfterFault, @function
resumeAfterFault:
        movzbl  resumeDepth, %eax
        testl   %eax, %eax
        jz      1f
        decl    %eax
        movb    %al, resumeDepth
1:      leal    resumeStack(,%eax,8), %edx      # the entry: faultAddress, errorNumber, resetFpu
        cmpb    $0, 5(%edx)
        je      2f
        fninit                                  # drops the pending exception with the rest
        fldcw   fpuControlDefaultWord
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
        jmp     haltWithError
        .size   resumeAfterFault, . - resumeAfterFault

        .section .note.GNU-stack, "", @progbits
