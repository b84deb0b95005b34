// returnFromSignal (kernel/signal_action.h) on aarch64: the call's number in X8, and into
// the kernel.
#include "kernel/system_calls.h"

asm(".pushsection .text\n"
    ".globl returnFromSignal\n"
    ".type returnFromSignal, %function\n"
    "returnFromSignal:\n\t"
    "mov x8, #139\n\t"  // SysRtSigreturn
    "svc #0\n"
    ".size returnFromSignal, . - returnFromSignal\n"
    ".popsection");
static_assert(kernel::SysRtSigreturn == 139);
