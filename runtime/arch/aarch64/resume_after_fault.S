// resumeAfterFault: where a translated fault resumes its thread. It is entered, not called: the
// stack and every register but the program counter are as they were at the fault, so X29 is the
// frame that was active there. The registers of the interrupted routine are dead: it never runs
// again.
//
// It takes the newest resume entry, resets the Real80 unit through fpuReset
// (platform/real80.h) when the fault came from it, and enters
// haltWithError(code, address, frame) with the link register holding the faulting instruction's
// address: the frame record that haltWithError builds then holds the fault's frame and address,
// exactly as if that instruction had called it. A fault may strike with SP at any byte (code
// may move it and fault before it uses it); haltWithError and all it calls are compiled for the
// 16-byte alignment that every call keeps, so it is restored here (what is skipped lies below
// SP, in free stack).

        .text
        .globl  resumeAfterFault
        .type   resumeAfterFault, %function
resumeAfterFault:
        mov     x9, sp
        and     x9, x9, #-16
        mov     sp, x9
        adrp    x9, resumeDepth
        ldrb    w10, [x9, :lo12:resumeDepth]
        cbz     w10, 1f
        sub     w10, w10, #1
        strb    w10, [x9, :lo12:resumeDepth]
1:      adrp    x11, resumeStack
        add     x11, x11, :lo12:resumeStack
        add     x11, x11, x10, lsl #4           // the entry: faultAddress, errorNumber, resetFpu
        ldrb    w19, [x11, #8]                  // code, kept across the call below
        ldr     x20, [x11]                      // address, likewise
        ldrb    w12, [x11, #9]
        cbz     w12, 2f
        adrp    x9, fpuControlDefaultWord
        ldrh    w0, [x9, :lo12:fpuControlDefaultWord]
        bl      fpuReset
2:      mov     w0, w19                         // code
        mov     x1, x20                         // address
        mov     x30, x20                        // "return address": the faulting instruction
        mov     x2, x29                         // frame
        b       haltWithError
        .size   resumeAfterFault, . - resumeAfterFault

        .section .note.GNU-stack, "", %progbits
