// What the fault program's cases (tests/programs/fault_program.cpp) raise on x86-64, for its
// test.
#pragma once

#include <vector>

#include "support/absent_fault.h"

namespace test_kit {

inline const std::vector<AbsentFault> AbsentFaults = {
    {"into", "INTO does not exist in 64-bit mode"},
    {"bound", "BOUND does not exist in 64-bit mode"},
};

// The fault on a shifted stack is a division by zero.
inline constexpr int ShiftedFaultErrorNumber = 200;

}  // namespace test_kit
