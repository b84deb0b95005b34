// The third argument of a handler with SA_SIGINFO (ucontext) as the kernels of aarch64 and
// riscv64 lay it out around their register context, `Machine`: the signal mask has room for 1024
// signals, and the register context is aligned to 16 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/signals.h"

namespace kernel {

template <typename Machine>
struct UserContext {
  std::uint64_t flags;
  UserContext* link;
  SignalStack stack;
  std::uint64_t mask;
  std::uint8_t maskRoom[120];
  alignas(16) Machine machine;
};

// Where the register context lies, for the asserts of its users.
template <typename Machine>
inline constexpr bool UserContextLaidOut = offsetof(UserContext<Machine>, mask) == 40 &&
                                           offsetof(UserContext<Machine>, machine) == 176;

}  // namespace kernel
