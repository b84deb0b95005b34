// The path of the process's executable, as Windows gives it to a program: the path that the
// process was started by.
#pragma once

// Keeps the path that the process was started by, for GetModuleFileNameA: the kernel gives it in
// the auxiliary vector, which lies after the arguments and the environment on the process's first
// stack. `arguments` must be the kernel's own argument vector, as the process received it.
void recordStartPath(int count, char** arguments);
