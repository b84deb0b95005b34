// The run-time error numbers and the two ways a routine ends the program with one. The numbers
// are the system's contract with whoever runs it: a run-time error always ends the process, its
// number is the exit code and the first figure of the report, and no number has a message text.
// Every number the system raises is named here once, grouped by who raises it.
#pragma once

#include <cstdint>

// Pending I/O codes. A stream operation leaves one in ioStatus and returns; checkIo raises it
// after the statement.
inline constexpr std::uint16_t IoWriteFailed = 101;       // a buffer was not written whole
inline constexpr std::uint16_t IoNotOpen = 103;           // the stream is not open for this use
inline constexpr std::uint16_t IoNotOpenForInput = 104;   // reading a stream open for output
inline constexpr std::uint16_t IoNotOpenForOutput = 105;  // writing a stream open for input
inline constexpr std::uint16_t IoNotANumber = 106;        // the token read is not a number

// A failed read leaves its operating-system error as the pending code. Windows errors 19 to 31
// (ERROR_WRITE_PROTECT to ERROR_GEN_FAILURE) are shifted to 150 to 162; 32
// (ERROR_SHARING_VIOLATION) reads as 5, access denied; every other error keeps its low 16 bits.
inline constexpr std::int32_t OsErrorShiftedFirst = 19;
inline constexpr std::int32_t OsErrorShiftedLast = 31;
inline constexpr std::int32_t OsErrorShift = 131;
inline constexpr std::int32_t OsErrorSharingViolation = 32;
inline constexpr std::uint16_t IoAccessDenied = 5;

constexpr std::uint16_t ioStatusForOsError(std::int32_t code) {
  if (code >= OsErrorShiftedFirst && code <= OsErrorShiftedLast)
    return static_cast<std::uint16_t>(code + OsErrorShift);
  if (code == OsErrorSharingViolation)
    return IoAccessDenied;
  return static_cast<std::uint16_t>(code);
}

// Errors that a routine detects itself and raises through raiseRunError.
inline constexpr std::uint16_t ErrorStreamMode = 102;   // a stream bound in no supported mode
inline constexpr std::uint16_t ErrorOutOfMemory = 203;  // the system gives no more memory
inline constexpr std::uint16_t ErrorBadRequest = 204;   // an invalid request to the heap

// Processor faults, translated into run-time errors by the fault translator.
inline constexpr std::uint16_t FaultDivisionByZero = 200;  // integer or floating-point
inline constexpr std::uint16_t FaultArrayBounds = 201;     // BOUND found the index outside
inline constexpr std::uint16_t FaultStackOverflow = 202;
inline constexpr std::uint16_t FaultFloatOverflow = 205;
inline constexpr std::uint16_t FaultFloatUnderflow = 206;   // only with underflow unmasked
inline constexpr std::uint16_t FaultFloatInvalid = 207;     // invalid operation or stack fault
inline constexpr std::uint16_t FaultIntegerOverflow = 215;  // INTO with the overflow flag set
inline constexpr std::uint16_t FaultAccessViolation = 216;  // also a denormal operand, unmasked
inline constexpr std::uint16_t FaultInstruction = 217;      // single step, in-page error,
                                                            // illegal or privileged instruction

// Ends the program with `code`, reported right after the call of raiseRunError.
[[noreturn]] void raiseRunError(std::uint16_t code);
