// What the fault program's cases (tests/programs/fault_program.cpp) raise on wasm32, for its
// test.
#pragma once

#include "support/processor_faults.h"

namespace test_kit {

const ProcessorFaults ProcessorFaultCases = {
    {
        {"fpu-stack", "the software x87 unit has no register stack to overflow"},
        {"privileged",
         "WebAssembly has no privileged instructions: a module runs with no more "
         "rights than its imports give it"},
        {"into", "WebAssembly has no INTO: its additions wrap without a trap"},
        {"bound", "WebAssembly has no BOUND"},
        {"single-step", "the engine steps a module only for a debugger"},
    },
    // The fault on a shifted stack is a division by zero.
    200,
    // WebAssembly code carries no labels.
    FaultMark::Routine,
    false,  // the software unit
};

}  // namespace test_kit
