#include "platform/linux/process_start.h"

#include "kernel/signals.h"
#include "platform/command_line.h"
#include "platform/linux/guarded_stack.h"
#include "platform/linux/module_file_name.h"
#include "platform/linux/system_calls.h"
#include "platform/platform.h"

namespace {

// A write to a pipe whose reader has gone fails with a broken-pipe error instead of ending the
// process, as it does on Windows: the stream layer turns the failure into a pending I/O code.
void ignoreBrokenPipes() {
  kernel::SignalAction action{};
  action.handler = kernel::SIG_IGN;
  kernel::setSignalAction(kernel::SIGPIPE, action);
}

}  // namespace

void startProcess(int count, char** arguments) {
  recordProcessArguments(count, arguments);
  recordStartPath(count, arguments);
  ignoreBrokenPipes();
  runOnGuardedStack(consoleEntry);
}
