// What the fault program's cases (tests/programs/fault_program.cpp) raise on i386, for its test.
#pragma once

#include <vector>

#include "support/absent_fault.h"

namespace test_kit {

// i386 has an instruction for every case.
inline const std::vector<AbsentFault> AbsentFaults = {};

// The fault on a shifted stack is a division by zero.
inline constexpr int ShiftedFaultErrorNumber = 200;

}  // namespace test_kit
