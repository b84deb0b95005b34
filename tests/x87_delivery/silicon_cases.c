/* The delivery cases on this machine's processor, in 64-bit mode, where its x87 is not
   emulated: `silicon_cases NAME` runs one case and prints where the exception was delivered,
   "<case>_delivery" when at the case's mark, "elsewhere" at any other instruction, or
   "nothing delivered". */
#define _GNU_SOURCE
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <ucontext.h>

#include "delivery_cases.h"

static const struct DeliveryCase* running;

static void onFloatingPointError(int signal, siginfo_t* info, void* context) {
  (void)signal;
  (void)info;
  const char* at = (const char*)((ucontext_t*)context)->uc_mcontext.gregs[REG_RIP];
  if (running->mark && at == running->mark)
    printf("%s_delivery\n", running->name);
  else
    printf("elsewhere\n");
  exit(0);
}

int main(int argc, char** argv) {
  if (argc != 2)
    return 2;
  running = deliveryCaseNamed(argv[1]);
  if (!running)
    return 2;
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_sigaction = onFloatingPointError;
  action.sa_flags = SA_SIGINFO;
  sigaction(SIGFPE, &action, NULL);
  runDeliveryCase(running);
  printf("nothing delivered\n");
  return 0;
}
