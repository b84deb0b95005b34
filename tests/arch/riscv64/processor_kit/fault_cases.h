// What the fault program's cases (tests/programs/fault_program.cpp) raise on riscv64, for its
// test.
#pragma once

#include <vector>

#include "support/absent_fault.h"

namespace test_kit {

inline const std::vector<AbsentFault> AbsentFaults = {
    {"int-divide", "DIV and DIVU give all ones for a divisor of 0, without a fault"},
    {"fpu-stack", "the software x87 unit has no register stack to overflow"},
    {"into", "riscv64 has no INTO"},
    {"bound", "riscv64 has no BOUND"},
    {"single-step", "only a debugger steps a thread, through ptrace"},
};

// The fault on a shifted stack is an access violation: division by zero does not fault.
inline constexpr int ShiftedFaultErrorNumber = 216;

}  // namespace test_kit
