// The register context that the kernel saves for a signal handler, behind a few accessors. Its
// layout is the processor's, and so is the class over it, SignalContext:
//
// - instructionPointer(): the address of the instruction at which the signal struck;
// - registers(), setRegisters(): the registers as the layer's CONTEXT, and back;
// - where the processor reports one, trapNumber(): its number for the exception behind the signal;
// - where it has an x87, fpuStatus(), fpuControl(): the x87 status and control words then.
// Which of these a processor has, its exception_codes.cpp in arch/ reads.
#pragma once

#include "kernel/signal_context.h"
