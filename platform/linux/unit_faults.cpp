// The faults of the software x87 unit, which computes every Real80 where the processor has no x87
// (and, for its tests, beside the x87 on x86-64), delivered as the processor's faults are
// (fault_signals.cpp): the same record and context go to the same filter, and the thread
// continues with the registers that the filter left, as on the return from a signal handler.
#include "platform/unit_faults.h"

#include "kernel/signals.h"
#include "platform/fault_context.h"
#include "platform/linux/exception_codes.h"
#include "platform/linux/fault_signals.h"
#include "platform/linux/system_calls.h"
#include "platform/stack_switch.h"

void raiseUnitFault(std::uint16_t unmaskedExceptions, std::uintptr_t operationAddress,
                    std::uintptr_t callerFrame) {
  EXCEPTION_RECORD record{};
  record.ExceptionCode = fpuExceptionCode(unmaskedExceptions, 0);
  record.ExceptionAddress = reinterpret_cast<void*>(operationAddress);
  // The thread continues below this call's own frame, which nothing needs any more, on the stack
  // that it runs on.
  CONTEXT registers{};
  registers.*StackPointerRegister<CONTEXT> =
      reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  registers.*FramePointerRegister<CONTEXT> = callerFrame;
  setInstructionPointer(registers, operationAddress);
  setStackSegment(registers, currentStackSegment());
  if (filterResumes(record, registers))
    continueAt(registers.*StackPointerRegister<CONTEXT>, framePointer(registers),
               instructionPointer(registers));
  dieOfFault(kernel::SIGFPE);
  // Not reached: the signal's default action ends the process before the call returns.
  kernel::exitGroup(128 + kernel::SIGFPE);
}
