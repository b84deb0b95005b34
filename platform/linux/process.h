// What the process services need to know of the process that the platform's own start gives
// them.
#pragma once

// Keeps the process's arguments for GetCommandLineA, which joins them into one line when it is
// first asked for.
void recordProcessArguments(int count, char** arguments);

// Keeps the path that the process was started by, for GetModuleFileNameA: the kernel gives it in
// the auxiliary vector, which lies after the arguments and the environment on the process's first
// stack. `arguments` must be the kernel's own argument vector, as the process received it.
void recordStartPath(int count, char** arguments);
