// The frame pointer of the code that a signal interrupted, read from the handler's context: EBP
// on i386.
#pragma once

#include <ucontext.h>

#include <cstdint>

namespace test_kit {

inline std::uintptr_t interruptedFramePointer(const ucontext_t& context) {
  return static_cast<std::uintptr_t>(context.uc_mcontext.gregs[REG_EBP]);
}

}  // namespace test_kit
