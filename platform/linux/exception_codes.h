// Which Windows exception code a fault signal stands for.
#pragma once

#include "platform/linux/kernel_abi.h"
#include "platform/linux/signal_context.h"
#include "platform/platform.h"

// A breakpoint (INT3): a SIGTRAP that is no single step stands for it. The fault translator has
// no row for it, so platform.h declares no name for it.
inline constexpr DWORD STATUS_BREAKPOINT = 0x80000003;

// The exception code that the fault behind a signal stands for: the processor's trap number says
// which exception struck, and for x87 faults the status word says which of its exceptions.
DWORD exceptionCodeFor(int signal, const kernel::SignalInfo& info, const SignalContext& context);
