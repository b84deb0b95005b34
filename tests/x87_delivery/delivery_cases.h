// Short x87 sequences that leave an unmasked exception pending, each with the instruction at
// which a processor delivers it marked by the global label <case>_delivery (none where nothing
// is delivered). The same sequences are built as tiny programs for i386 and for x86-64, which
// the checker traces under the emulator, where its model says where a processor would deliver,
// and once more for x86-64 on this machine's processor, which shows where it does. Every case
// starts from an initialised unit whose control word is the system's, which faults on invalid
// operations, division by zero and overflow.
#pragma once

#include <cstdint>

#include "support/same_text.h"

static const long double huge = 1e4000L;
static unsigned short controlWord;
static unsigned char environment[28];

#define CASE(name, body)                                               \
  extern char name##_delivery[] __attribute__((weak));                 \
  __attribute__((noinline)) static void name() {                       \
    __asm__ volatile(body                                              \
                     : [cw] "+m"(controlWord), [env] "+m"(environment) \
                     : [huge] "m"(huge)                                \
                     : "ax", "memory");                                \
  }
#define DELIVERY(name) ".globl " #name "_delivery\n" #name "_delivery:\n\t"
#define OVERFLOW "fldt %[huge]\n\tfmul %%st(0), %%st\n\t"
#define DIVIDE_BY_ZERO "fld1\n\tfldz\n\tfdivrp\n\t"

// The wait right after the operation: both deliver there.
CASE(divide_then_wait, DIVIDE_BY_ZERO DELIVERY(divide_then_wait) "fwait")
// A store of the result comes first: it waits, and a processor delivers there.
CASE(store_before_wait, OVERFLOW DELIVERY(store_before_wait) "fstp %%st(0)\n\tfwait")
// So does a load.
CASE(load_before_wait, DIVIDE_BY_ZERO DELIVERY(load_before_wait) "fld1\n\tfwait")
// The no-wait forms pass the pending exception by; so do the integer instructions.
CASE(no_wait_forms_pass, OVERFLOW
     "fnstsw %%ax\n\tfnstcw %[cw]\n\tmovl $1, %%eax\n\t" DELIVERY(no_wait_forms_pass) "fwait")
// FSTSW is FWAIT followed by FNSTSW: its first byte delivers.
CASE(waiting_form_waits_first, OVERFLOW DELIVERY(waiting_form_waits_first) "fstsw %%ax")
// FNCLEX clears the exception before anything waits: nothing is delivered.
CASE(cleared_before_wait, OVERFLOW "fnclex\n\tfld1\n\tfwait")
// FNSTENV masks every exception, so nothing is pending at the FLDENV; the flags it reloads
// under the old control word strike at the next waiting instruction.
CASE(environment_reloaded,
     OVERFLOW "fnstenv %[env]\n\tfldenv %[env]\n\t" DELIVERY(environment_reloaded) "fwait")
// A flag raised while masked becomes pending when a new control word unmasks it.
CASE(unmasked_by_control_word, "fnstcw %[cw]\n\torw $8, %[cw]\n\tfldcw %[cw]\n\t" OVERFLOW
                               "andw $-9, %[cw]\n\t"
                               "fldcw %[cw]\n\t" DELIVERY(unmasked_by_control_word) "fwait")
// An MMX instruction waits as well.
CASE(mmx_before_wait, DIVIDE_BY_ZERO DELIVERY(mmx_before_wait) "emms\n\tfwait")
// The cases that only the processor has (PROCESSOR_DELIVERY_ENTRIES names them).
#include "processor_kit/delivery_cases.h"

// The mark is null where the case has none.
struct DeliveryCase {
  const char* name;
  void (*run)();
  const char* mark;
};
#define ENTRY(name) \
  { #name, name, name##_delivery }

static const DeliveryCase deliveryCases[] = {
    ENTRY(divide_then_wait),     ENTRY(store_before_wait),        ENTRY(load_before_wait),
    ENTRY(no_wait_forms_pass),   ENTRY(waiting_form_waits_first), ENTRY(cleared_before_wait),
    ENTRY(environment_reloaded), ENTRY(unmasked_by_control_word), ENTRY(mmx_before_wait),
    PROCESSOR_DELIVERY_ENTRIES};

inline const DeliveryCase* deliveryCaseNamed(const char* name) {
  for (const DeliveryCase& which : deliveryCases)
    if (test_kit::sameText(name, which.name))
      return &which;
  return nullptr;
}

// Runs a case from a unit initialised with `faulting` as its control word.
inline void runDeliveryCase(const DeliveryCase* which, std::uint16_t faulting) {
  __asm__ volatile("fninit\n\tfldcw %0" : : "m"(faulting));
  which->run();
}
