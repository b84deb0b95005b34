// The register context that the kernel saves for a signal handler, behind a few accessors. Its
// layout is the processor's, and so is the class over it, SignalContext:
//
// - instructionPointer(): the address of the instruction at which the signal struck;
// - registers(), setRegisters(): the registers as the layer's CONTEXT, and back;
// - on x86, trapNumber(): the processor's number for the exception behind the signal;
// - on x86, fpuStatus(), fpuControl(): the x87 status and control words then.
// aarch64 and riscv64 report no trap number and have no x87 unit
// (platform/linux/arch/generic/exception_codes.cpp).
#pragma once

#include "kernel/signal_context.h"
