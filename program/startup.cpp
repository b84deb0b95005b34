#include "program/program.h"

#include "platform/fault_context.h"
#include "platform/real80.h"
#include "platform/stack_switch.h"

extern "C" void consoleEntry() {
  startProgram();
}

extern "C" [[noreturn]] void startProgram() {
  // Every end from here on, an error's included, runs the exit sequence, which writes the report.
  exitSequence = runExitSequence;
  installFaultTranslator();
  startStackSegment = currentStackSegment();
  fpuReset(FpuControlDefault);
  // The stack must lie below 2 GiB. The backtrace compares frame addresses as signed 32-bit
  // numbers (writeBacktrace), which holds only for frames below that line, where every stack of
  // a 32-bit Windows process lies and where the Linux platform puts its stack when it can
  // (platform/linux/guarded_stack.h). On a stack at or above the line every report would come
  // without its backtrace, so the program does not start: the system could not give it the
  // memory that it needs.
  if (currentFrame() > HighestWalkableFrame)
    raiseRunError(ErrorOutOfMemory);
  // The main program is entered with a frame pointer of 0, so its frame record ends every
  // backtrace; its return address lies here. It takes the stack from this frame down, whose
  // words are not needed again: it never returns.
  runOnStack(currentFrame(), mainProgram);
}
