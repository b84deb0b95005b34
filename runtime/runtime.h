// Start-up, termination, run-time errors with their report, and the translation of processor
// faults into run-time errors.
#pragma once

#include <cstdint>

#include "convert/counted_string.h"
#include "platform/platform.h"
#include "platform/x87.h"
#include "runtime/run_errors.h"

using CodeAddress = std::uintptr_t;
using FrameAddress = std::uintptr_t;

// The two words that every active routine keeps on the stack; a routine's frame address is the
// address of its record.
struct FrameRecord {
  FrameAddress savedFrame;    // the caller's frame; 0 for the main program
  CodeAddress returnAddress;  // where the caller continues
};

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

extern std::uint16_t errorCode;
extern std::uint16_t exitCode;
extern CodeAddress errorAddress;
extern FrameAddress errorFrame;

// The slots below are the run time's interface to a program that wants more than this one does:
// the calculator sets none of them, and each keeps its initial value, but the exit sequence, the
// halt and the report call through them so that they work when set.
// The next exit procedure to run at the end; none at load.
extern void (*exitProcedure)();
// Called first by haltWithError, before anything is recorded; none at load.
extern void (*errorHook)(std::uint16_t code, CodeAddress address, FrameAddress frame);
// Turns one address into one line of the report; formatBacktraceLine at load.
extern CountedString (*backtraceFormatter)(CodeAddress address);
// Frames beyond which a backtrace written to a console stops.
extern std::uint16_t deviceBacktraceLimit;
extern std::uint32_t startStackSegment;

// The main program that startProgram enters; it ends through endProgram and never returns.
extern "C" [[noreturn]] void mainProgram();

[[noreturn]] void consoleEntry();
extern "C" [[noreturn]] void startProgram();
void initialiseModules();
void initialiseRuntime();

[[noreturn]] void haltFromFrame(std::uint16_t code, FrameAddress frame);
extern "C" [[noreturn]] void haltWithError(std::uint16_t code, CodeAddress address,
                                           FrameAddress frame);
[[noreturn]] void endProgram();
void runExitSequence();
void finaliseModules();
[[noreturn]] void terminateProcess();

// The error report.
void writeErrorReport();
void writeBacktrace(struct TextStream& stream, FrameAddress frame);
CountedString formatBacktraceLine(CodeAddress address);

// Frames.
FrameAddress parentFrame(FrameAddress frame);
CodeAddress frameReturnAddress(FrameAddress frame);
// The frame address of the routine into which this is inlined.
[[gnu::always_inline]] inline FrameAddress currentFrame() {
  return reinterpret_cast<FrameAddress>(__builtin_frame_address(0));
}

// Fault translation.
void installFaultTranslator();
void removeFaultTranslator();
// The unhandled-exception filter, with the calling convention the platform gives its filters.
extern "C" LONG WINAPI translateFault(EXCEPTION_POINTERS* pointers);
