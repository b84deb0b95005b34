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

struct ModuleEntry {
  void (*initProc)();
  void (*finalProc)();
};

struct ModuleTable {
  std::int32_t moduleCount;
  std::int32_t initialisedCount;
  ModuleEntry entries[2];  // entry k of the description is entries[k - 1]
};

extern ModuleTable moduleTable;

extern std::uint16_t errorCode;
extern std::uint16_t exitCode;
extern CodeAddress errorAddress;
extern FrameAddress errorFrame;
extern void (*exitProcedure)();
extern void (*errorHook)(std::uint16_t code, CodeAddress address, FrameAddress frame);
extern CountedString (*backtraceFormatter)(CodeAddress address);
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
CountedString toHexText(std::uint32_t value, std::uint8_t digits);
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
