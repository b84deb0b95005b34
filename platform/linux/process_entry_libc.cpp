// The process entry of every program built on the system: the C library starts the process,
// and this hands it to the system's own entry on the guarded stack.
#include <signal.h>

#include "platform/linux/guarded_stack.h"

[[noreturn]] void consoleEntry();

void recordProcessArguments(int count, char** arguments);

int main(int argc, char** argv) {
  recordProcessArguments(argc, argv);
  // A write to a pipe whose reader has gone fails with a broken-pipe error instead of ending
  // the process, as a write to a closed pipe does on the original platform.
  signal(SIGPIPE, SIG_IGN);
  runOnGuardedStack(consoleEntry);
}
