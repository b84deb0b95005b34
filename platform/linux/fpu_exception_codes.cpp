// The exception codes of floating-point faults, the same for every processor: from the x87
// unit's status and control words, and from what the kernel says about an arithmetic fault.
#include "platform/linux/exception_codes.h"
#include "platform/x87_format.h"

// The first pending flag that the control word leaves unmasked, in the order of the exception
// codes' priority.
DWORD fpuExceptionCode(std::uint16_t status, std::uint16_t control) {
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
