// Unhandled-exception filtering on fault signals. The handler runs on an alternate stack (the
// fault may be a stack overflow), describes the fault to the filter with the registers from the
// signal context, and either resumes the thread with the registers the filter left, or lets the
// process die of the fault as it would with no filter installed.
#include "platform/linux/fault_signals.h"
#include "kernel/signals.h"
#include "platform/fault_context.h"
#include "platform/linux/exception_codes.h"
#include "platform/linux/guarded_stack.h"
#include "platform/linux/signal_context.h"
#include "platform/linux/system_calls.h"

namespace {

constexpr int FaultSignals[] = {kernel::SIGFPE, kernel::SIGSEGV, kernel::SIGBUS, kernel::SIGILL,
                                kernel::SIGTRAP};

alignas(16) char handlerStack[64 * 1024];
LPTOP_LEVEL_EXCEPTION_FILTER installedFilter = nullptr;

void onFaultSignal(int signal, kernel::SignalInfo* info, void* ucontext) {
  // A stack that overflowed once already has used up its reserve: nothing can run on it any
  // more, so the process ends at once, with no report, as a Windows process does.
  if (signal == kernel::SIGSEGV && isStackLimitAddress(info->faultAddress)) {
    dieOfFault(signal);
    return;
  }
  SignalContext context(ucontext);
  EXCEPTION_RECORD record{};
  record.ExceptionCode = exceptionCodeFor(signal, *info, context);
  record.ExceptionAddress = reinterpret_cast<void*>(context.instructionPointer());
  if (record.ExceptionCode == STATUS_STACK_OVERFLOW)
    openStackReserve();

  CONTEXT registers = context.registers();
  // The trap flag has done its work: a thread resumed with it still set would trap again after
  // every instruction.
  if (record.ExceptionCode == STATUS_SINGLE_STEP)
    clearSingleStep(registers);
  if (filterResumes(record, registers)) {
    context.setRegisters(registers);
    return;
  }
  dieOfFault(signal);
}

// Once installed, the handlers stay: without a filter they let every fault take its default
// action, exactly as if they were not there, and removing the filter at the end of every run
// costs no system calls.
void installHandlers() {
  static bool installed = false;
  if (installed)
    return;
  installed = true;
  const kernel::SignalStack stack{handlerStack, 0, sizeof handlerStack};
  kernel::setSignalStack(stack);
  const kernel::SignalAction action =
      kernel::handlerAction(onFaultSignal, kernel::SA_SIGINFO | kernel::SA_ONSTACK);
  for (int signal : FaultSignals)
    kernel::setSignalAction(signal, action);
}

}  // namespace

// Blocked while a handler runs, the signal is delivered with the default action as soon as the
// handler returns, before the thread executes anything more; unblocked, at once.
void dieOfFault(int signal) {
  const kernel::SignalAction action{};  // SIG_DFL
  kernel::setSignalAction(signal, action);
  kernel::signalThread(kernel::processId(), kernel::threadId(), signal);
}

bool filterResumes(EXCEPTION_RECORD& record, CONTEXT& registers) {
  EXCEPTION_POINTERS pointers{&record, &registers};
  const LPTOP_LEVEL_EXCEPTION_FILTER filter = installedFilter;
  return filter != nullptr && filter(&pointers) == EXCEPTION_CONTINUE_EXECUTION;
}

LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter) {
  const LPTOP_LEVEL_EXCEPTION_FILTER previous = installedFilter;
  installedFilter = filter;
  if (filter != nullptr)
    installHandlers();
  return previous;
}
