#include "program/argument_vector.h"
#include "program/memory_manager.h"
#include "program/program.h"

namespace {

// The second module has nothing to set up or tear down in this program.
void initialiseSecondModule() {}
void finaliseSecondModule() {}

}  // namespace

ModuleTable moduleTable = {
    2,
    0,
    {{initialiseRuntime, nullptr}, {initialiseSecondModule, finaliseSecondModule}},
};

void initialiseRuntime() {
  initialiseHeap();
  bindStandardStreams();
  buildArgumentVector();
  ioStatus = 0;
  osErrorCode = 0;
}

// The count rises only after an entry's initialisation returns, so an entry whose
// initialisation ended the program is not finalised.
void initialiseModules() {
  for (std::int32_t k = 1; k <= moduleTable.moduleCount; ++k) {
    if (moduleTable.entries[k - 1].initProc != nullptr)
      moduleTable.entries[k - 1].initProc();
    moduleTable.initialisedCount = k;
  }
}

// The count falls before an entry's finalisation runs, so an error raised inside it does not
// run it a second time.
void finaliseModules() {
  while (moduleTable.initialisedCount > 0) {
    const std::int32_t k = moduleTable.initialisedCount;
    moduleTable.initialisedCount = k - 1;
    if (moduleTable.entries[k - 1].finalProc != nullptr)
      moduleTable.entries[k - 1].finalProc();
  }
}
