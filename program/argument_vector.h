// The words of the command line, which start-up builds on the run-time heap. The calculator
// reads none of them; they are there for any program on the run time that takes arguments, as
// the test programs do.
#pragma once

#include <cstdint>

// Splits GetCommandLineA's line, and puts the executable's full path (GetModuleFileNameA's), when
// it is known, in place of the first word.
void buildArgumentVector();

// Splits `line` into argumentCount and argumentVector by the rules with which Windows programs
// split their command lines (program/argument_vector.cpp), so that every word that the process
// was given comes back exactly. Only the first CommandLineRoom bytes of a longer line are read.
void splitCommandLine(const char* line);

// The number of words, and the words themselves followed by a null pointer.
extern std::int32_t argumentCount;
extern char** argumentVector;
