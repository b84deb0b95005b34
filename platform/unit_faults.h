// Faults of a software floating-point unit (platform/software_x87), which raises its unmasked
// exceptions itself, at once, where a processor's unit would raise them in a fault: there is no
// pending exception to deliver later.
#pragma once

#include <cstdint>

// Delivers the unit's fault as a processor fault is delivered: the same exception code as the
// x87 fault with the same unmasked exceptions (`unmaskedExceptions`, the flags raised that the
// control word leaves unmasked), struck at `operationAddress` (the call of the operation that
// raised) with `callerFrame` as the frame there, through the unhandled-exception filter. When the
// filter has the thread continue, it continues with the registers that the filter left; else
// the process ends of SIGFPE, as it would of the processor's fault.
[[noreturn]] void raiseUnitFault(std::uint16_t unmaskedExceptions, const void* operationAddress,
                                 void* callerFrame);
