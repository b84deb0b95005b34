// The upper floor of the run time, above the text streams: the frame around a main program.
// Start-up, the modules in their order, the I/O check after each statement, and the exit
// sequence with the error report, which the lower floor (runtime/) runs at every end.
#pragma once

#include <cstdint>

#include "convert/counted_string.h"
#include "runtime/runtime.h"
#include "textio/textio.h"

// One module of the system: what runs before the main program's statements, and what runs at
// the end, in reverse order. Either may be none.
struct ModuleEntry {
  void (*initProc)();
  void (*finalProc)();
};

// The modules in initialisation order: the run-time layer first, then a module that has nothing
// to set up in this program. The list stays, with its counts, because it is what orders start-up
// and the end: a module that needs either is one entry more.
struct ModuleTable {
  std::int32_t moduleCount;
  std::int32_t initialisedCount;  // entries whose initialisation has returned
  ModuleEntry entries[2];         // module k (counted from 1) is entries[k - 1]
};

extern ModuleTable moduleTable;

// The slots below are the run time's interface to a program that wants more than this one does:
// the calculator sets none of them, and each keeps its initial value, but the exit sequence and
// the report call through them so that they work when set.
// The next exit procedure to run at the end; none at load.
extern void (*exitProcedure)();
// Turns one address into one line of the report; formatBacktraceLine at load.
extern CountedString (*backtraceFormatter)(CodeAddress address);
// Frames beyond which a backtrace written to a console stops.
extern std::uint16_t deviceBacktraceLimit;

// The main program that startProgram enters; it ends through endProgram and never returns.
extern "C" [[noreturn]] void mainProgram();

extern "C" [[noreturn]] void startProgram();
void initialiseModules();
void initialiseRuntime();
void finaliseModules();

// Turns a pending I/O code into a run-time error reported right after the call of checkIo.
void checkIo();

// What endProgram runs before the process ends.
void runExitSequence();

// The error report.
void writeErrorReport();
void writeBacktrace(TextStream& stream, FrameAddress frame);
CountedString formatBacktraceLine(CodeAddress address);
