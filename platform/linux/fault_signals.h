// The two ends of a fault that the layer shares between the fault signals' handler and the faults
// that a software unit raises without a signal (unit_faults.cpp).
#pragma once

#include "platform/platform.h"

// Passes the fault to the installed unhandled-exception filter: true when the filter has the
// thread continue, with the registers that it left in `registers`; false when there is no filter
// or it declines.
bool filterResumes(EXCEPTION_RECORD& record, CONTEXT& registers);

// Ends the process by `signal` with its default action, as if no handler had been installed.
void dieOfFault(int signal);
