// The lower floor of the run time, beneath the text streams: frames, the run-time error state,
// the halt that every error ends in, the end of the process, and the translation of processor
// faults into run-time errors. It writes nothing itself: the exit sequence, which the upper
// floor (program/) gives it through `exitSequence`, writes the report.
#pragma once

#include <cstdint>

#include "platform/frame_record.h"
#include "platform/platform.h"
#include "platform/x87_format.h"
#include "runtime/run_errors.h"

using CodeAddress = std::uintptr_t;
using FrameAddress = std::uintptr_t;

// Frames. The highest frame that a backtrace can walk, below 2 GiB (see program/startup.cpp).
inline constexpr FrameAddress HighestWalkableFrame = 0x7FFFFFFF;
FrameAddress parentFrame(FrameAddress frame);
CodeAddress frameReturnAddress(FrameAddress frame);
// currentFrame(), the frame address of the routine into which it is inlined, is the platform's
// (platform/frame_record.h).

// A routine that reports the address right after its own call, with its caller's frame, keeps a
// frame of its own and must stay a real call: written [[REAL_CALL]]. GCC's noipa keeps it from
// being inlined, cloned or split, and its body from telling its callers anything. Clang has no
// noipa; there noinline suffices, since no such routine is called in the file that defines it.
#if __has_cpp_attribute(gnu::noipa)
#define REAL_CALL gnu::noipa
#else
#define REAL_CALL gnu::noinline
#endif

// The error that ends the program: its number, which is also the exit code, where it was raised
// (0 while no error was raised) and the frame active there.
extern std::uint16_t errorCode;
extern std::uint16_t exitCode;
extern CodeAddress errorAddress;
extern FrameAddress errorFrame;
// Called first by haltWithError, before anything is recorded; none at load. A program that
// wants to see its errors sets it.
extern void (*errorHook)(std::uint16_t code, CodeAddress address, FrameAddress frame);

[[noreturn]] void haltFromFrame(std::uint16_t code, FrameAddress frame);
extern "C" [[noreturn]] void haltWithError(std::uint16_t code, CodeAddress address,
                                           FrameAddress frame);

// The end of the program, normal or not: the exit sequence, then the end of the process.
// Start-up sets `exitSequence` (the exit procedures, the modules' finalisation and the error
// report); until then an error ends the process at once, with its number.
extern void (*exitSequence)();
[[noreturn]] void endProgram();
[[noreturn]] void terminateProcess();

// Fault translation.
// Recorded by start-up: the stack segment whose frames can be walked.
extern std::uint32_t startStackSegment;
void installFaultTranslator();
void removeFaultTranslator();
// The unhandled-exception filter, with the calling convention the platform gives its filters.
extern "C" LONG WINAPI translateFault(EXCEPTION_POINTERS* pointers);
