// How rt_sigaction takes a signal's disposition where the kernel lets the program name the code
// that a handler returns into (SA_RESTORER), which must end the handling with rt_sigreturn: that
// code is returnFromSignal, made for each such processor in arch/PROCESSOR/signal_return.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/signals.h"

extern "C" void returnFromSignal();

namespace kernel {

inline constexpr std::uint32_t SA_RESTORER = 0x04000000;

// The signal mask is 64 bits wide, one bit for each signal from 1; its size in bytes is
// rt_sigaction's fourth argument.
struct SignalAction {
  std::uintptr_t handler;
  unsigned long flags;
  void (*restorer)();
  std::uint32_t mask[2];
};
inline constexpr std::uint32_t SignalMaskBytes = sizeof(SignalAction::mask);
static_assert(offsetof(SignalAction, flags) == sizeof(long) &&
              offsetof(SignalAction, restorer) == 2 * sizeof(long) &&
              offsetof(SignalAction, mask) == 3 * sizeof(long) &&
              sizeof(SignalAction) == 3 * sizeof(long) + SignalMaskBytes);

// The disposition that runs `handler` with `flags`, and returns through returnFromSignal.
inline SignalAction handlerAction(void (*handler)(int, SignalInfo*, void*), std::uint32_t flags) {
  SignalAction action{};
  action.handler = reinterpret_cast<std::uintptr_t>(handler);
  action.flags = flags | SA_RESTORER;
  action.restorer = returnFromSignal;
  return action;
}

}  // namespace kernel
