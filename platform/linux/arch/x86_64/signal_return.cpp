// returnFromSignal (kernel/signal_action.h) on x86-64: the call's number in EAX, and into
// the kernel.
#include "kernel/system_calls.h"

asm(".pushsection .text\n"
    ".globl returnFromSignal\n"
    ".type returnFromSignal, @function\n"
    "returnFromSignal:\n\t"
    "movl $15, %eax\n\t"  // SysRtSigreturn
    "syscall\n"
    ".size returnFromSignal, . - returnFromSignal\n"
    ".popsection");
static_assert(kernel::SysRtSigreturn == 15);
