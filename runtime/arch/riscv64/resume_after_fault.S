// resumeAfterFault: where a translated fault resumes its thread. It is entered, not called: the
// stack and every register but the program counter are as they were at the fault, so S0 points
// just above the record of the frame that was active there (never 0: the translator declines a
// fault without a frame). The registers of the interrupted routine are dead: it never runs
// again.
//
// It takes the newest resume entry, resets the Real80 unit through fpuReset
// (platform/real80.h) when the fault came from it, and enters
// haltWithError(code, address, frame) with the return address register holding the faulting
// instruction's address: the frame record that haltWithError builds then holds the fault's frame
// and address, exactly as if that instruction had called it. A fault may strike with SP at any
// byte (code may move it and fault before it uses it); haltWithError and all it calls are
// compiled for the 16-byte alignment that every call keeps, so it is restored here (what is
// skipped lies below SP, in free stack).
//
// A routine that calls nothing keeps no return address in its frame: GCC saves only the caller's
// S0, in the word below S0, and the return address stays in RA. When the fault struck in such a
// routine, its record is completed first, the caller's S0 moved down a word and RA put above it,
// so that the backtrace walks on to its caller. Its frame is dead, and at least the two words of
// a record long. The word below S0 tells the two kinds apart: a return address lies in the
// program's code, a frame pointer never does.

        .text
        .globl  resumeAfterFault
        .type   resumeAfterFault, %function
resumeAfterFault:
        andi    sp, sp, -16
        ld      t0, -8(s0)
        lla     t1, __executable_start
        bltu    t0, t1, 0f
        lla     t1, etext
        bltu    t0, t1, 3f
0:      sd      t0, -16(s0)                     // the caller's frame pointer
        sd      ra, -8(s0)                      // the return address
3:
        lla     t0, resumeDepth
        lbu     t1, 0(t0)
        beqz    t1, 1f
        addi    t1, t1, -1
        sb      t1, 0(t0)
1:      lla     t2, resumeStack
        slli    t1, t1, 4
        add     t2, t2, t1                      // the entry: faultAddress, errorNumber, resetFpu
        lbu     s1, 8(t2)                       // code, kept across the call below
        ld      s2, 0(t2)                       // address, likewise
        lbu     t3, 9(t2)
        beqz    t3, 2f
        lla     t0, fpuControlDefaultWord
        lhu     a0, 0(t0)
        call    fpuReset
2:      mv      a0, s1                          // code
        mv      a1, s2                          // address
        mv      ra, s2                          // "return address": the faulting instruction
        addi    a2, s0, -16                     // frame: the record below S0
        tail    haltWithError
        .size   resumeAfterFault, . - resumeAfterFault

        .section .note.GNU-stack, "", %progbits
