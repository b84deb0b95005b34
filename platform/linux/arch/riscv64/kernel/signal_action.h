// How rt_sigaction takes a signal's disposition on riscv64, whose kernel has no SA_RESTORER: a
// handler returns into the kernel's own code in the vDSO, which ends the handling with
// rt_sigreturn.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/signals.h"

namespace kernel {

// The signal mask is 64 bits wide, one bit for each signal from 1; its size in bytes is
// rt_sigaction's fourth argument.
struct SignalAction {
  std::uintptr_t handler;
  unsigned long flags;
  std::uint32_t mask[2];
};
inline constexpr std::uint32_t SignalMaskBytes = sizeof(SignalAction::mask);
static_assert(offsetof(SignalAction, flags) == sizeof(long) &&
              offsetof(SignalAction, mask) == 2 * sizeof(long) &&
              sizeof(SignalAction) == 2 * sizeof(long) + SignalMaskBytes);

// The disposition that runs `handler` with `flags`.
inline SignalAction handlerAction(void (*handler)(int, SignalInfo*, void*), std::uint32_t flags) {
  SignalAction action{};
  action.handler = reinterpret_cast<std::uintptr_t>(handler);
  action.flags = flags;
  return action;
}

}  // namespace kernel
