#include "runtime/runtime.h"
#include "textio/textio.h"

void (*exitProcedure)() = nullptr;

void endProgram() {
  runExitSequence();
  terminateProcess();
}

// An error raised anywhere in here enters haltWithError again and starts the sequence over;
// what already ran is not run twice, since each slot or count is cleared before its call.
void runExitSequence() {
  while (exitProcedure != nullptr) {
    ioStatus = 0;
    void (*const procedure)() = exitProcedure;
    exitProcedure = nullptr;
    procedure();
  }
  finaliseModules();
  if (errorAddress != 0)
    writeErrorReport();
}

// The standard streams are neither flushed nor closed: only complete lines were ever written.
void terminateProcess() {
  removeFaultTranslator();
  ExitProcess(exitCode);
}
