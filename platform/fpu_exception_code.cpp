#include "platform/fpu_exception_code.h"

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
