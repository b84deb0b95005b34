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
  // The backtrace compares frame addresses as signed numbers, which holds only for a stack below
  // 2 GiB, where every Windows thread stack lies and where the platform puts the stack when it
  // can. On a stack at or above that line every report would come without its backtrace, so the
  // program does not start: the system could not give it the memory that it needs.
  if (currentFrame() > HighestWalkableFrame)
    raiseRunError(ErrorOutOfMemory);
  // The main program is entered with a frame pointer of 0, so its frame record ends every
  // backtrace; its return address lies here. It takes the stack from this frame down, whose
  // words are not needed again: it never returns.
  runOnStack(currentFrame(), mainProgram);
}
