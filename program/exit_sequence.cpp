#include "program/program.h"

void (*exitProcedure)() = nullptr;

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
