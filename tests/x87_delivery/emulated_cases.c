/* The delivery cases as a tiny i386 program without a C library, for the checker to trace:
   `emulated_cases NAME` runs one case and exits with 0, or with 2 for an unknown name. The
   emulator delivers nothing, so the case runs to its end. */
#include "delivery_cases.h"

__attribute__((used)) static int runNamed(const char* name) {
  const struct DeliveryCase* which = name ? deliveryCaseNamed(name) : 0;
  if (!which)
    return 2;
  runDeliveryCase(which);
  return 0;
}

/* The initial stack holds the argument count, then the argument pointers. */
__asm__(
    ".globl _start\n_start:\n\t"
    "pushl 8(%esp)\n\t"
    "call runNamed\n\t"
    "movl %eax, %ebx\n\t"
    "movl $1, %eax\n\t"
    "int $0x80");
