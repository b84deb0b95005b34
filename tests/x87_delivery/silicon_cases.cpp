// The delivery cases on this machine's processor, in 64-bit mode, where its x87 is not
// emulated: `silicon_cases NAME CONTROL_WORD` runs one case from that control word (in
// hexadecimal) and prints where the exception was delivered, "<case>_delivery" when at the
// case's mark, "elsewhere" at any other instruction, or "nothing delivered".
#include <signal.h>
#include <ucontext.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "delivery_cases.h"

namespace {

const DeliveryCase* running;

void onFloatingPointError(int, siginfo_t*, void* context) {
  const char* at =
      reinterpret_cast<const char*>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
  if (running->mark != nullptr && at == running->mark)
    std::printf("%s_delivery\n", running->name);
  else
    std::printf("elsewhere\n");
  std::exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3)
    return 2;
  running = deliveryCaseNamed(argv[1]);
  if (running == nullptr)
    return 2;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_sigaction = onFloatingPointError;
  action.sa_flags = SA_SIGINFO;
  sigaction(SIGFPE, &action, nullptr);
  runDeliveryCase(running, static_cast<std::uint16_t>(std::strtoul(argv[2], nullptr, 16)));
  std::printf("nothing delivered\n");
  return 0;
}
