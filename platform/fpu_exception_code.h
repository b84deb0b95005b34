// The exception code of a floating-point fault, the same for every processor and system that
// delivers faults itself (on Windows the system does).
#pragma once

#include <cstdint>

#include "platform/platform.h"

// The code of the floating-point exception that strikes when the unit's status word holds
// `status` under the control word `control`: the first raised flag that the control word leaves
// unmasked, in the order of the codes' priority; 0 when none is unmasked. The same for the
// processor's x87 and for the software one.
DWORD fpuExceptionCode(std::uint16_t status, std::uint16_t control);
