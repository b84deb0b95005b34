// Which exception code a fault signal stands for on the x86 processors: the processor's trap
// number says which exception struck, and for x87 faults the status word says which of its
// exceptions.
#include "platform/linux/exception_codes.h"

#include "platform/linux/guarded_stack.h"
#include "platform/linux/privileged_instruction.h"

namespace {

// The processor's own vector numbers, which the kernel saves with the signal, so the values are
// fixed and have gaps.
enum Trap {
  DivideError = 0,
  Debug = 1,
  Breakpoint = 3,
  Overflow = 4,
  BoundRange = 5,
  InvalidOpcode = 6,
  GeneralProtection = 13,
  PageFault = 14,
  X87Error = 16,
};

DWORD segmentationCodeFor(const kernel::SignalInfo& info, const SignalContext& context) {
  switch (context.trapNumber()) {
    case Overflow:
      return STATUS_INTEGER_OVERFLOW;
    case BoundRange:
      return STATUS_ARRAY_BOUNDS_EXCEEDED;
    // Only this case reads the code at the instruction pointer: after a page fault those bytes may
    // themselves be unmapped.
    case GeneralProtection:
      return isPrivilegedInstruction(context.instructionPointer()) ? STATUS_PRIVILEGED_INSTRUCTION
                                                                   : STATUS_ACCESS_VIOLATION;
    case PageFault:
      return isStackGuardAddress(info.faultAddress) ? STATUS_STACK_OVERFLOW
                                                    : STATUS_ACCESS_VIOLATION;
    default:
      return STATUS_ACCESS_VIOLATION;
  }
}

}  // namespace

DWORD exceptionCodeFor(int signal, const kernel::SignalInfo& info, const SignalContext& context) {
  using namespace kernel;
  switch (signal) {
    case SIGFPE:
      // Tested before the signal's code: a quotient too large for its register, as in INT_MIN /
      // -1, raises this trap too and gets the same code.
      if (context.trapNumber() == DivideError)
        return STATUS_INTEGER_DIVIDE_BY_ZERO;
      if (context.trapNumber() == X87Error) {
        const DWORD code = fpuExceptionCode(context.fpuStatus(), context.fpuControl());
        // Zero means no unmasked flag is pending, as when no x87 state was saved and both words
        // read 0; the signal's code then decides.
        if (code != 0)
          return code;
      }
      return arithmeticCodeFor(info.code);
    case SIGSEGV:
      return segmentationCodeFor(info, context);
    case SIGBUS:
      return STATUS_IN_PAGE_ERROR;
    case SIGILL:
      return STATUS_ILLEGAL_INSTRUCTION;
    case SIGTRAP:
      // Both traps arrive as SIGTRAP, so any trap number but 1 counts as a breakpoint.
      return context.trapNumber() == Debug ? STATUS_SINGLE_STEP : STATUS_BREAKPOINT;
    default:
      return 0;
  }
}
