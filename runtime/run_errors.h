// The two ways a routine ends the program with a run-time error: the I/O check after a
// statement, and an error that the routine detects itself. Both report the address right after
// their own call, with the caller's frame.
#pragma once

#include <cstdint>

// Turns a pending I/O code into a run-time error reported right after the call of checkIo.
void checkIo();
// Ends the program with `code`, reported right after the call of raiseRunError.
[[noreturn]] void raiseRunError(std::uint16_t code);
