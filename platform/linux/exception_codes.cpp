// Which exception code a fault signal stands for: the processor's trap number says which
// exception struck, and for x87 faults the status word says which of its exceptions.
#include "platform/linux/exception_codes.h"

#include "platform/linux/guarded_stack.h"
#include "platform/linux/privileged_instruction.h"
#include "platform/x87_format.h"

namespace {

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

// The x87 exception that struck: the first pending flag that the control word leaves
// unmasked, in the order of the exception codes' priority.
DWORD x87ExceptionCode(std::uint16_t status, std::uint16_t control) {
  const std::uint16_t pending = status & ~control & FpuAllExceptions;
  if (pending & FpuInvalid)
    return (status & FpuStackFault) ? STATUS_FLOAT_STACK_CHECK : STATUS_FLOAT_INVALID_OPERATION;
  if (pending & FpuDenormal)
    return STATUS_FLOAT_DENORMAL_OPERAND;
  if (pending & FpuZeroDivide)
    return STATUS_FLOAT_DIVIDE_BY_ZERO;
  if (pending & FpuOverflow)
    return STATUS_FLOAT_OVERFLOW;
  if (pending & FpuUnderflow)
    return STATUS_FLOAT_UNDERFLOW;
  if (pending & FpuPrecision)
    return STATUS_FLOAT_INEXACT_RESULT;
  return 0;
}

// What the kernel said about an arithmetic fault, for traps that carry no status word.
DWORD arithmeticCodeFor(int signalCode) {
  using namespace kernel;
  switch (signalCode) {
    case FPE_INTDIV:
      return STATUS_INTEGER_DIVIDE_BY_ZERO;
    case FPE_INTOVF:
      return STATUS_INTEGER_OVERFLOW;
    case FPE_FLTDIV:
      return STATUS_FLOAT_DIVIDE_BY_ZERO;
    case FPE_FLTOVF:
      return STATUS_FLOAT_OVERFLOW;
    case FPE_FLTUND:
      return STATUS_FLOAT_UNDERFLOW;
    case FPE_FLTRES:
      return STATUS_FLOAT_INEXACT_RESULT;
    case FPE_FLTSUB:
      return STATUS_ARRAY_BOUNDS_EXCEEDED;
    default:
      return STATUS_FLOAT_INVALID_OPERATION;
  }
}

DWORD segmentationCodeFor(const kernel::SignalInfo& info, const SignalContext& context) {
  switch (context.trapNumber()) {
    case Overflow:
      return STATUS_INTEGER_OVERFLOW;
    case BoundRange:
      return STATUS_ARRAY_BOUNDS_EXCEEDED;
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
      if (context.trapNumber() == DivideError)
        return STATUS_INTEGER_DIVIDE_BY_ZERO;
      if (context.trapNumber() == X87Error) {
        const DWORD code = x87ExceptionCode(context.fpuStatus(), context.fpuControl());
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
      return context.trapNumber() == Debug ? STATUS_SINGLE_STEP : STATUS_BREAKPOINT;
    default:
      return 0;
  }
}
