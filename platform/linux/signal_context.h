// The register context that the kernel saves for a signal handler, behind a few accessors. Its
// layout is the processor's, and so is the class over it, SignalContext:
//
// - instructionPointer(): the address of the instruction at which the signal struck;
// - registers(), setRegisters(): the registers as the layer's CONTEXT, and back;
// - on x86, trapNumber(): the processor's number for the exception behind the signal;
// - on x86, fpuStatus(), fpuControl(): the x87 status and control words then.
// aarch64 reports no trap number and has no x87 unit (platform/linux/aarch64/exception_codes.cpp).
#pragma once

#include "kernel/signal_context.h"

// Where a handler returns: rt_sigreturn gives the thread back the registers and the signal mask
// saved in the signal frame, with the changes the handler made to them. Made for each processor
// in arch/PROCESSOR/signal_return.cpp.
extern "C" void returnFromSignal();
