// A case of the fault program (tests/programs/fault_program.cpp) with no instruction on the
// processor, and why: each processor's kit lists them (processor_kit/fault_cases.h).
#pragma once

namespace test_kit {

struct AbsentFault {
  const char* kind;
  const char* reason;
};

}  // namespace test_kit
