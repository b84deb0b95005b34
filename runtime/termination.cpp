#include "runtime/runtime.h"

void (*exitSequence)() = nullptr;

void endProgram() {
  if (exitSequence != nullptr)
    exitSequence();
  terminateProcess();
}

// The standard streams are neither flushed nor closed: only complete lines were ever written.
void terminateProcess() {
  removeFaultTranslator();
  ExitProcess(exitCode);
}
