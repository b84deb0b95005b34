// The words of the command line, which start-up builds on the run-time heap. The calculator
// reads none of them; they are there for any program on the run time that takes arguments, as
// the test programs do.
#pragma once

#include <cstdint>

void buildArgumentVector();
// The number of words, and the words themselves followed by a null pointer; the first word is
// the executable's full path.
extern std::int32_t argumentCount;
extern char** argumentVector;
