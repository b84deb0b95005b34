// What the fault program (tests/programs/fault_program.cpp) raises on a processor, and where the
// calculator's faults strike there, for the end-to-end tests. Each processor's kit gives its own
// record (processor_kit/fault_cases.h); a test program holds two, that of the processor it is
// built for and that of the programs built beside its build (support/each_executable.h), so a
// kit's record has internal linkage.
#pragma once

#include <vector>

namespace test_kit {

// A case with no instruction on the processor, and why.
struct AbsentFault {
  const char* kind;
  const char* reason;
};

// How the test finds where a case's fault struck.
enum class FaultMark {
  // A global label on the faulting instruction, fault_<name>: the fault's address is its own.
  Label,
  // Code without labels (WebAssembly): the fault lies in the case's routine, which holds no other
  // instruction that faults, and a fault of the software unit at the call of its operation.
  Routine,
};

struct ProcessorFaults {
  std::vector<AbsentFault> absent;
  // What the fault on a shifted stack raises.
  int shiftedFaultErrorNumber;
  FaultMark mark;
  // Its Real80 is the x87's, whose exception at the compiler's own store into a double may strike
  // at the store (support/fpu_state.h); the software unit's waits for the next operation.
  bool real80OnX87;
};

// The record of the processor of the programs built beside this build, where it builds them: its
// kit's (beside_processor_faults.cpp).
const ProcessorFaults& besideProcessorFaults();

}  // namespace test_kit
