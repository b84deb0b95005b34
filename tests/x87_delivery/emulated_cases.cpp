// The delivery cases as a tiny program without a C library, for the checker to trace:
// `emulated_cases NAME` runs one case from the system's control word and exits with 0, or with
// 2 for an unknown name. The emulator delivers nothing, so the case runs to its end.
// `emulated_cases` alone writes that control word, in hexadecimal, for the program that runs
// the cases on the processor, which takes it from its command line.
#include "delivery_cases.h"
#include "platform/linux/system_calls.h"
#include "platform/x87/x87.h"
#include "processor_kit/named_case_start.h"

namespace {

int writeControlWord() {
  char digits[4];
  for (int i = 0; i < 4; ++i)
    digits[i] = "0123456789abcdef"[(FpuControlDefault >> (12 - 4 * i)) & 0xF];
  kernel::write(1, digits, sizeof digits);
  return 0;
}

}  // namespace

extern "C" [[gnu::used]] int runNamed(const char* name) {
  if (name == nullptr)
    return writeControlWord();
  const DeliveryCase* which = deliveryCaseNamed(name);
  if (which == nullptr)
    return 2;
  runDeliveryCase(which, FpuControlDefault);
  return 0;
}
