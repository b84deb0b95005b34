// What the process services need to know of the process that the platform's own start gives
// them.
#pragma once

// Keeps the process's arguments for GetCommandLineA, which joins them into one line when it is
// first asked for.
void recordProcessArguments(int count, char** arguments);
