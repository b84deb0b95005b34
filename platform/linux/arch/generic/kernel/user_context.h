// The third argument of a handler with SA_SIGINFO (ucontext) as the kernel lays it out, around the
// processor's register context, `Machine`, for a processor without a layout of its own: the signal
// mask has room for 1024 signals, and the register context is aligned to 16 bytes.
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
