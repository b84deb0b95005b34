// returnFromSignal (kernel/signal_action.h) on i386: the call's number in EAX, and into
// the kernel.
#include "kernel/system_calls.h"

asm(".pushsection .text\n"
    ".globl returnFromSignal\n"
    ".type returnFromSignal, @function\n"
    "returnFromSignal:\n\t"
    "movl $173, %eax\n\t"  // SysRtSigreturn
    "int $0x80\n"
    ".size returnFromSignal, . - returnFromSignal\n"
    ".popsection");
static_assert(kernel::SysRtSigreturn == 173);
