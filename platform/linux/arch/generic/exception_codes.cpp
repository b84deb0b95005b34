// Which exception code a fault signal stands for on a processor that reports no trap number and
// has no x87: the signal says what struck, the stack's guard tells an overflow from another access
// violation, and the instruction word tells a privileged instruction from an undefined one (both
// are SIGILL; the processor's privileged_instruction.cpp). The x87's faults come
// from the software unit, without a signal (platform/linux/unit_faults.cpp); integer division by
// zero gives a number and no fault; there is no BOUND, INTO or user single step.
#include "platform/linux/exception_codes.h"
#include "platform/linux/guarded_stack.h"
#include "platform/linux/privileged_instruction.h"

DWORD exceptionCodeFor(int signal, const kernel::SignalInfo& info, const SignalContext& context) {
  using namespace kernel;
  switch (signal) {
    case SIGFPE:
      return arithmeticCodeFor(info.code);
    case SIGSEGV:
      return isStackGuardAddress(info.faultAddress) ? STATUS_STACK_OVERFLOW
                                                    : STATUS_ACCESS_VIOLATION;
    case SIGBUS:
      return STATUS_IN_PAGE_ERROR;
    case SIGILL:
      return isPrivilegedInstruction(context.instructionPointer()) ? STATUS_PRIVILEGED_INSTRUCTION
                                                                   : STATUS_ILLEGAL_INSTRUCTION;
    case SIGTRAP:
      return STATUS_BREAKPOINT;
    default:
      return 0;
  }
}
