// What the fault program's cases (tests/programs/fault_program.cpp) raise on aarch64, for its
// test.
#pragma once

#include "support/processor_faults.h"

namespace test_kit {

const ProcessorFaults ProcessorFaultCases = {
    {
        {"int-divide", "SDIV and UDIV give 0 for a divisor of 0, without a fault"},
        {"fpu-stack", "the software x87 unit has no register stack to overflow"},
        {"into", "aarch64 has no INTO"},
        {"bound", "aarch64 has no BOUND"},
        {"single-step", "only a debugger sets the software step bit, through ptrace"},
    },
    // The fault on a shifted stack is an access violation: division by zero does not fault.
    216,
    FaultMark::Label,
    false,  // the software unit
};

}  // namespace test_kit
