// Processor faults become run-time errors in two stages. The filter, called by the platform on
// the faulting thread, records the fault and points the thread at resumeAfterFault. The thread
// then continues there on its own stack, with every other register as at the fault, and
// enters haltWithError as if the faulting instruction had called it. The fault's registers are
// read and set through platform/fault_context.h, which knows them by each processor's names.
#include "platform/fault_context.h"
#include "runtime/resume_stack.h"
#include "runtime/runtime.h"

// Recorded by startProgram: the stack segment whose frames can be walked.
std::uint32_t startStackSegment = 0;

ResumeEntry resumeStack[ResumeStackSize];
std::uint8_t resumeDepth = 0;
const std::uint16_t fpuControlDefaultWord = FpuControlDefault;

namespace {

struct FaultRow {
  DWORD exceptionCode;
  std::uint8_t errorNumber;
  bool resetFpu;
};

// The translated exception codes; every other code is declined. The floating-point rows
// reinitialise the x87 unit, so that the exit sequence and the report run on a clean one.
constexpr FaultRow FaultTable[] = {
    {STATUS_SINGLE_STEP, FaultInstruction, false},
    {STATUS_ACCESS_VIOLATION, FaultAccessViolation, false},
    {STATUS_IN_PAGE_ERROR, FaultInstruction, false},
    {STATUS_ILLEGAL_INSTRUCTION, FaultInstruction, false},
    {STATUS_ARRAY_BOUNDS_EXCEEDED, FaultArrayBounds, false},
    {STATUS_FLOAT_DENORMAL_OPERAND, FaultAccessViolation, true},
    {STATUS_FLOAT_DIVIDE_BY_ZERO, FaultDivisionByZero, true},
    {STATUS_FLOAT_INVALID_OPERATION, FaultFloatInvalid, true},
    {STATUS_FLOAT_OVERFLOW, FaultFloatOverflow, true},
    {STATUS_FLOAT_STACK_CHECK, FaultFloatInvalid, true},
    {STATUS_FLOAT_UNDERFLOW, FaultFloatUnderflow, true},
    {STATUS_INTEGER_DIVIDE_BY_ZERO, FaultDivisionByZero, false},
    {STATUS_INTEGER_OVERFLOW, FaultIntegerOverflow, false},
    {STATUS_PRIVILEGED_INSTRUCTION, FaultInstruction, false},
    {STATUS_STACK_OVERFLOW, FaultStackOverflow, false},
};

const FaultRow* findFault(DWORD exceptionCode) {
  for (const FaultRow& row : FaultTable)
    if (row.exceptionCode == exceptionCode)
      return &row;
  return nullptr;
}

LONG acceptFault(EXCEPTION_POINTERS* pointers, std::uint8_t errorNumber, FrameAddress frame,
                 std::uint8_t resetFpu) {
  if (frame == 0)
    return EXCEPTION_CONTINUE_SEARCH;
  if (resumeDepth >= ResumeStackSize)
    return EXCEPTION_CONTINUE_SEARCH;
  CONTEXT& context = *pointers->ContextRecord;
  resumeStack[resumeDepth] = {instructionPointer(context), errorNumber, resetFpu};
  ++resumeDepth;
  setInstructionPointer(context, reinterpret_cast<std::uintptr_t>(&resumeAfterFault));
  return EXCEPTION_CONTINUE_EXECUTION;
}

}  // namespace

extern "C" LONG translateFault(EXCEPTION_POINTERS* pointers) {
  const CONTEXT& context = *pointers->ContextRecord;
  // A frame on another stack than the program's cannot be walked; such faults are declined.
  const FrameAddress frame =
      stackSegment(context) == startStackSegment ? frameOfPointer(framePointer(context)) : 0;
  const FaultRow* row = findFault(pointers->ExceptionRecord->ExceptionCode);
  if (row == nullptr)
    return EXCEPTION_CONTINUE_SEARCH;
  return acceptFault(pointers, row->errorNumber, frame, row->resetFpu);
}

void installFaultTranslator() {
  SetUnhandledExceptionFilter(translateFault);
}

void removeFaultTranslator() {
  SetUnhandledExceptionFilter(nullptr);
}
