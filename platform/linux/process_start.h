// What every program on the system does first, whichever process entry the build gives it.
#pragma once

// Records the arguments, sets the signal dispositions that the system relies on, and runs the
// system's consoleEntry on the guarded stack.
extern "C" [[noreturn]] void startProcess(int count, char** arguments);
