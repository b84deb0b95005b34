// Compiled with the kit of the processor of the programs built beside this build on its include
// path, in place of this build's (tests/support/CMakeLists.txt).
#include "processor_kit/fault_cases.h"

namespace test_kit {

const ProcessorFaults& besideProcessorFaults() {
  return ProcessorFaultCases;
}

}  // namespace test_kit
