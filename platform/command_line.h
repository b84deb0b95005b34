// The process's command line, as Windows gives it to a program: its arguments joined into one
// line.
#pragma once

// Keeps the process's arguments for GetCommandLineA, which joins them into one line when it is
// first asked for.
void recordProcessArguments(int count, char** arguments);
