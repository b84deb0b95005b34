// Faults of the software x87 unit. An operation that raised an exception which the control word
// leaves unmasked enters the fault translator here, as the processor's own x87 fault would:
// with the exception code of the first of those exceptions, at the address of the instruction
// that called the operation and with its caller's frame, so that the report names the routine
// that asked for the arithmetic.
#pragma once

#include <cstdint>

[[noreturn]] void raiseUnitFault(std::uint16_t unmaskedExceptions, std::uintptr_t operationAddress,
                                 std::uintptr_t callerFrame);
