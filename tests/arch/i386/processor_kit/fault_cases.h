// What the fault program's cases (tests/programs/fault_program.cpp) raise on i386, for its test.
#pragma once

#include <vector>

#include "support/absent_fault.h"

namespace test_kit {

// i386 has an instruction for every case.
inline const std::vector<AbsentFault> AbsentFaults = {};

// The fault on a shifted stack is a division by zero.
inline constexpr int ShiftedFaultErrorNumber = 200;

// Whether a floating-point exception strikes at the operation that raised it: the x87 delivers a
// pending exception at the next waiting instruction.
inline constexpr bool FpuDeliversAtOnce = false;

}  // namespace test_kit
