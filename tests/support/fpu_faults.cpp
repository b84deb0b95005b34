#include "support/fpu_faults.h"

#include <ucontext.h>

#include "support/fpu_state.h"

#include "processor_kit/signal_registers.h"

namespace test_kit {
namespace {

volatile sig_atomic_t struck;
volatile int code;
volatile std::uintptr_t frame;

void land(int, siginfo_t* info, void* context) {
  struck = true;
  code = info->si_code;
  frame = interruptedFramePointer(*static_cast<ucontext_t*>(context));
  siglongjmp(FpuFaultCatcher::landing, 1);
}

}  // namespace

sigjmp_buf FpuFaultCatcher::landing;

FpuFaultCatcher::FpuFaultCatcher() {
  forget();
  struct sigaction action {};
  action.sa_sigaction = land;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  installed_ = sigaction(SIGFPE, &action, &previous_) == 0;
}

FpuFaultCatcher::~FpuFaultCatcher() {
  fpuReset(FpuControlInitial);
  if (installed_)
    sigaction(SIGFPE, &previous_, nullptr);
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
