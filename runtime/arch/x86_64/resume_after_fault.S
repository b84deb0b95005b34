# resumeAfterFault: where a translated fault resumes its thread. It is entered, not called:
# the stack and every register but the instruction pointer are as they were at the fault, so
# %rbp is the frame that was active there.
#
# It takes the newest resume entry, resets the Real80 unit through fpuReset (platform/real80.h)
# when the fault came from it, and enters haltWithError(code, address, frame) with a return
# address of the faulting instruction and the stack aligned as at any call: the frame record
# that haltWithError builds then holds the fault's frame and address, exactly as if that
# instruction had called it. The words below the stack pointer at the fault (the interrupted routine's red zone) are given up:
# that routine never runs again.

        .text
        .globl  resumeAfterFault
        .type   resumeAfterFault, @function
resumeAfterFault:
        movzbl  resumeDepth(%rip), %eax
        testl   %eax, %eax
        jz      1f
        decl    %eax
        movb    %al, resumeDepth(%rip)
        # The fault may strike with the stack pointer at any word; fpuReset, haltWithError and all
        # they call are compiled for the 16-byte alignment that every call site keeps, so it is
        # restored here (the words skipped lie below the stack pointer at the fault, in free stack).
1:      andq    $-16, %rsp
        shll    $4, %eax
        leaq    resumeStack(%rip), %rbx
        addq    %rax, %rbx                      # the entry: faultAddress, errorNumber, resetFpu
        cmpb    $0, 9(%rbx)
        je      2f
        movzwl  fpuControlDefaultWord(%rip), %edi
        call    fpuReset                        # drops the pending exception with the rest
2:      movzbl  8(%rbx), %edi                   # code
        movq    (%rbx), %rsi                    # address
        pushq   %rsi                            # "return address": the faulting instruction
        movq    %rbp, %rdx                      # frame
        jmp     haltWithError
        .size   resumeAfterFault, . - resumeAfterFault

        .section .note.GNU-stack, "", @progbits
