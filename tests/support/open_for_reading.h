// Opens a file for reading with the Linux layer's own system calls, for the test programs linked
// without a C library (pe_host): openat from the working directory, which the kernel has on
// every processor. The system itself opens no file, so the call's number is the C library
// header's.
#pragma once

#include <sys/syscall.h>

#include "platform/linux/system_calls.h"

namespace test_kit {

inline long openForReading(const char* path) {
  constexpr long AtWorkingDirectory = -100;
  constexpr long ReadOnly = 0;
  return kernel::systemCall(static_cast<kernel::SystemCall>(SYS_openat), AtWorkingDirectory,
                            kernel::word(path), ReadOnly);
}

}  // namespace test_kit
