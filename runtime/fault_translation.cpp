// Processor faults become run-time errors in two stages. The filter, called by the platform on
// the faulting thread, records the fault and points the thread at resumeAfterFault. The thread
// then continues there on its own stack, with every other register as at the fault, and
// enters haltWithError as if the faulting instruction had called it.
#include <cstddef>

#include "runtime/runtime.h"

// One translated fault waiting for its resumption. resumeAfterFault reads it by offset.
struct ResumeEntry {
  CodeAddress faultAddress;
  std::uint8_t errorNumber;
  std::uint8_t resetFpu;
};
static_assert(offsetof(ResumeEntry, faultAddress) == 0 && offsetof(ResumeEntry, errorNumber) == 4 &&
                  offsetof(ResumeEntry, resetFpu) == 5 && sizeof(ResumeEntry) == 8,
              "resumeAfterFault reads the entry by these offsets");

inline constexpr std::uint8_t ResumeStackSize = 16;

// Recorded by startProgram: the stack segment whose frames can be walked.
std::uint32_t startStackSegment = 0;

extern "C" {
ResumeEntry resumeStack[ResumeStackSize];
std::uint8_t resumeDepth = 0;
extern const std::uint16_t fpuControlDefaultWord;
void resumeAfterFault();
}
const std::uint16_t fpuControlDefaultWord = FpuControlDefault;

namespace {

struct FaultRow {
  DWORD exceptionCode;
  std::uint8_t errorNumber;
  bool resetFpu;
};

constexpr FaultRow FaultTable[] = {
    {STATUS_SINGLE_STEP, 217, false},           {STATUS_ACCESS_VIOLATION, 216, false},
    {STATUS_IN_PAGE_ERROR, 217, false},         {STATUS_ILLEGAL_INSTRUCTION, 217, false},
    {STATUS_ARRAY_BOUNDS_EXCEEDED, 201, false}, {STATUS_FLOAT_DENORMAL_OPERAND, 216, true},
    {STATUS_FLOAT_DIVIDE_BY_ZERO, 200, true},   {STATUS_FLOAT_INVALID_OPERATION, 207, true},
    {STATUS_FLOAT_OVERFLOW, 205, true},         {STATUS_FLOAT_STACK_CHECK, 207, true},
    {STATUS_FLOAT_UNDERFLOW, 206, true},        {STATUS_INTEGER_DIVIDE_BY_ZERO, 200, false},
    {STATUS_INTEGER_OVERFLOW, 215, false},      {STATUS_PRIVILEGED_INSTRUCTION, 217, false},
    {STATUS_STACK_OVERFLOW, 202, false},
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
  resumeStack[resumeDepth] = {context.Eip, errorNumber, resetFpu};
  ++resumeDepth;
  context.Eip = reinterpret_cast<DWORD>(&resumeAfterFault);
  return EXCEPTION_CONTINUE_EXECUTION;
}

}  // namespace

extern "C" LONG translateFault(EXCEPTION_POINTERS* pointers) {
  const CONTEXT& context = *pointers->ContextRecord;
  // A frame on another stack than the program's cannot be walked; such faults are declined.
  const FrameAddress frame = context.SegSs == startStackSegment ? context.Ebp : 0;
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
