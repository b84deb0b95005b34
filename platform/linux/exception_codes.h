// Which Windows exception code a fault signal stands for.
#pragma once

#include "kernel/signals.h"
#include "platform/fpu_exception_code.h"
#include "platform/linux/kernel_abi.h"
#include "platform/linux/signal_context.h"
#include "platform/platform.h"

// A breakpoint (INT3): a SIGTRAP that is no single step stands for it. The fault translator has
// no row for it, so platform.h declares no name for it.
inline constexpr DWORD STATUS_BREAKPOINT = 0x80000003;

// The exception code that the fault behind a signal stands for. How the layer tells, from the
// signal and what the kernel saved with it, is the processor's: each processor's
// exception_codes.cpp in arch/ (its own folder's, its family's or generic's).
DWORD exceptionCodeFor(int signal, const kernel::SignalInfo& info, const SignalContext& context);

// What the kernel said about an arithmetic fault (a SIGFPE's code), for traps that carry no
// status word.
DWORD arithmeticCodeFor(int signalCode);
