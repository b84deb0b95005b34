// The faults of the software x87 unit, which computes every Real80 on aarch64, delivered as the
// processor's faults are (fault_signals.cpp): the same record and context go to the same filter.
#include "platform/unit_faults.h"

#include "platform/fault_context.h"
#include "platform/linux/exception_codes.h"
#include "platform/linux/fault_signals.h"
#include "platform/linux/kernel_abi.h"
#include "platform/linux/system_calls.h"

namespace {

// Continues the thread with the registers that the filter left, as the kernel does on the return
// from a signal handler: the stack, the frame and the link register from them, then a jump to
// their instruction. The stack that this call ran on is given up.
[[noreturn]] void resumeWith(const CONTEXT& registers) {
  asm volatile(
      "mov sp, %0\n\t"
      "mov x29, %1\n\t"
      "mov x30, %2\n\t"
      "br %3" ::"r"(registers.Sp),
      "r"(registers.Fp), "r"(registers.Lr), "r"(registers.Pc)
      : "memory");
  __builtin_unreachable();
}

}  // namespace

void raiseUnitFault(std::uint16_t unmaskedExceptions, std::uintptr_t operationAddress,
                    std::uintptr_t callerFrame) {
  EXCEPTION_RECORD record{};
  record.ExceptionCode = fpuExceptionCode(unmaskedExceptions, 0);
  record.ExceptionAddress = reinterpret_cast<void*>(operationAddress);
  // The stack continues below this call's own frame, which nothing needs any more.
  CONTEXT registers{};
  registers.Sp = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  registers.Fp = callerFrame;
  registers.Lr = operationAddress;
  setInstructionPointer(registers, operationAddress);
  if (filterResumes(record, registers))
    resumeWith(registers);
  dieOfFault(kernel::SIGFPE);
  // Not reached: the signal's default action ends the process before the call returns.
  kernel::exitGroup(128 + kernel::SIGFPE);
}
