// resumeAfterFault on WebAssembly: continueAt (processor/stack_switch.h) calls it on the stack
// that delivered the fault, with the fault's frame in continuedFrame, as the register that the
// other processors' resumption reads. It takes the newest resume entry, resets the Real80 unit
// when the fault came from it, and enters haltWithError with the fault's address and frame, as
// if the faulting instruction had called it.
#include "platform/real80.h"
#include "platform/stack_switch.h"
#include "runtime/resume_stack.h"

extern "C" void resumeAfterFault() {
  if (resumeDepth > 0)
    --resumeDepth;
  const ResumeEntry& entry = resumeStack[resumeDepth];
  if (entry.resetFpu != 0)
    fpuReset(fpuControlDefaultWord);
  haltWithError(entry.errorNumber, entry.faultAddress, continuedFrame);
}
