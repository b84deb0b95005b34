// Faults on WebAssembly. The engine ends the call into the module at a trap (an integer division
// by zero, a memory access outside the memory, an exhausted call stack, ...); the host catches it
// and calls deliverTrap on a fresh call stack, which hands it to the unhandled-exception filter as
// a processor fault, with the frame records of the stack that trapped (frames.cpp). The software
// unit's faults come without a trap. Where the filter has the thread continue, it continues at
// the routine that the filter named (processor/stack_switch.h); else the process ends with the
// exit code that the host gives a declined fault.
#include "platform/fault_context.h"
#include "platform/fpu_exception_code.h"
#include "platform/stack_switch.h"
#include "platform/unit_faults.h"
#include "platform/wasi/frames.h"
#include "platform/wasi/wasi.h"

// The linker's: the end of the stack and the data, the start of the memory that grows.
extern "C" char __heap_base;

namespace {

LPTOP_LEVEL_EXCEPTION_FILTER installedFilter = nullptr;

// The kinds of trap that the host tells apart (host/triangle-host.mjs names them in the same
// order), and the exception code of each. An access outside the memory is a stack overflow where
// the data stack's pointer has left the stack: it lies first in memory, so an overflowing stack
// leaves the memory at its bottom instead of running into the data.
enum TrapKind : std::uint32_t {
  OtherTrap,
  Unreachable,
  IntegerDivisionByZero,
  IntegerOverflow,
  OutsideMemory,
  CallStackExhausted,
  BadIndirectCall,
};

DWORD exceptionCodeOf(std::uint32_t kind, std::uint32_t stackPointer) {
  switch (kind) {
    case Unreachable:
      return STATUS_ILLEGAL_INSTRUCTION;
    case IntegerDivisionByZero:
      return STATUS_INTEGER_DIVIDE_BY_ZERO;
    case IntegerOverflow:
      return STATUS_INTEGER_OVERFLOW;
    case OutsideMemory:
      return stackPointer > reinterpret_cast<std::uintptr_t>(&__heap_base)
                 ? STATUS_STACK_OVERFLOW
                 : STATUS_ACCESS_VIOLATION;
    case CallStackExhausted:
      return STATUS_STACK_OVERFLOW;
    case BadIndirectCall:
      return STATUS_ACCESS_VIOLATION;
    default:
      return 0;
  }
}

// Passes a fault to the filter and continues where it says; returns when there is no filter or
// it declines.
void offerFault(EXCEPTION_RECORD& record, CONTEXT& registers) {
  if (installedFilter == nullptr)
    return;
  EXCEPTION_POINTERS pointers{&record, &registers};
  if (installedFilter(&pointers) == EXCEPTION_CONTINUE_EXECUTION)
    continueAt(registers.Sp, framePointer(registers), instructionPointer(registers));
}

}  // namespace

LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter) {
  const LPTOP_LEVEL_EXCEPTION_FILTER previous = installedFilter;
  installedFilter = filter;
  return previous;
}

// Called by the host after a trap, with the data stack's pointer as the trap left it; the host has
// set it back to the stack's top for this call. Returns when the fault is declined: the host then
// ends the process as it ends one of a trap that no filter took.
extern "C" __attribute__((export_name("deliverTrap"))) void deliverTrap(
    std::uint32_t kind, std::uint32_t stackPointer) {
  EXCEPTION_RECORD record{};
  record.ExceptionCode = exceptionCodeOf(kind, stackPointer);
  const TrapSite site = trapSite();
  record.ExceptionAddress = reinterpret_cast<void*>(site.instruction);
  CONTEXT registers{};
  registers.Pc = site.instruction;
  registers.Fp = site.frame;
  registers.Sp = stackPointer;
  if (record.ExceptionCode != 0)
    offerFault(record, registers);
}

// The software unit's fault, at the call of the operation and with its caller's frame. Declined,
// it becomes a trap, which the host ends the process of as of any that the program declines.
void raiseUnitFault(std::uint16_t unmaskedExceptions, std::uintptr_t operationAddress,
                    std::uintptr_t callerFrame) {
  EXCEPTION_RECORD record{};
  record.ExceptionCode = fpuExceptionCode(unmaskedExceptions, 0);
  record.ExceptionAddress = reinterpret_cast<void*>(operationAddress);
  CONTEXT registers{};
  registers.Pc = operationAddress;
  registers.Fp = callerFrame;
  offerFault(record, registers);
  __builtin_trap();
}
