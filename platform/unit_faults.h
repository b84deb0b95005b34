// Faults of the software x87 unit. An operation that raised an exception which the control word
// leaves unmasked enters the fault translator here, as the processor's own x87 fault would:
// with the exception code of the first of those exceptions, at the address of the instruction
// that called the operation and with its caller's frame, so that the report names the routine
// that asked for the arithmetic (an exception left pending, at the call that meets it).
#pragma once

#include <cstdint>

// The record and the context go to the unhandled-exception filter as a processor fault's do.
// When the filter has the thread continue, it continues with the registers that the filter left;
// else the process ends of SIGFPE, as it would of the processor's fault.
[[noreturn]] void raiseUnitFault(std::uint16_t unmaskedExceptions, std::uintptr_t operationAddress,
                                 std::uintptr_t callerFrame);
