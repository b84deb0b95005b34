// What the fault program's cases (tests/programs/fault_program.cpp) raise on i386, for its test.
#pragma once

#include "support/processor_faults.h"

namespace test_kit {

const ProcessorFaults ProcessorFaultCases = {
    // i386 has an instruction for every case.
    {},
    // The fault on a shifted stack is a division by zero.
    200,
    FaultMark::Label,
    true,  // the x87
};

}  // namespace test_kit
