/*
 * Hands a fault from the exception filter to the code that set `landing`, through file-level
 * variables shared by all catchers, so a later fault overwrites an earlier one.
 */
#include "support/fpu_faults.h"

#include <signal.h>

#include "platform/fault_context.h"
#include "support/fpu_state.h"

namespace test_kit {
namespace {

volatile sig_atomic_t struck;
volatile DWORD code;
volatile std::uintptr_t frame;

// A fault signal's handler runs with the signal blocked, which the jump unblocks again.
LONG WINAPI land(EXCEPTION_POINTERS* pointers) {
  struck = true;
  code = pointers->ExceptionRecord->ExceptionCode;
  frame = framePointer(*pointers->ContextRecord);
  siglongjmp(FpuFaultCatcher::landing, 1);
}

}  // namespace

sigjmp_buf FpuFaultCatcher::landing;

FpuFaultCatcher::FpuFaultCatcher() : previous_(SetUnhandledExceptionFilter(land)) {
  forget();
}

FpuFaultCatcher::~FpuFaultCatcher() {
  // Resetting first drops any exception still pending, which could otherwise strike once the
  // previous filter is back.
  fpuReset(FpuControlInitial);
  SetUnhandledExceptionFilter(previous_);
}

FpuFault FpuFaultCatcher::caught() {
  return {struck != 0, code, frame};
}

void FpuFaultCatcher::forget() {
  struck = false;
  code = 0;
  frame = 0;
}

}  // namespace test_kit
