// What the fault program's cases (tests/programs/fault_program.cpp) raise on x86-64, for its
// test.
#pragma once

#include "support/processor_faults.h"

namespace test_kit {

const ProcessorFaults ProcessorFaultCases = {
    {
        {"into", "INTO does not exist in 64-bit mode"},
        {"bound", "BOUND does not exist in 64-bit mode"},
    },
    // The fault on a shifted stack is a division by zero.
    200,
    FaultMark::Label,
    true,  // the x87
};

}  // namespace test_kit
