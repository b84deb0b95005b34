// The conversions as a program on the run-time frame: reads requests of textToReal and
// realToText on standard input and writes the answer to each on standard output, a line for a
// line (programs/conversion_lines.h). Built like the shipped program for every system, so that
// the conversions' tables run on each program as it ships, the WebAssembly module among them.
#include "program/program.h"
#include "programs/conversion_lines.h"

namespace {

ConversionLine request;
ConversionLine answer;

// Whether the input stream's buffer holds a byte, refilled when it is used up; false at the end
// of input, and after a failed read, whose code the check turns into its run-time error.
bool inputAvailable() {
  if (inputStream.bufferPos < inputStream.bufferEnd)
    return true;
  inputStream.transferFn(inputStream);
  return ioStatus == 0 && inputStream.bufferPos < inputStream.bufferEnd;
}

// The next line of standard input without its end; false at the end of input. A last line that
// has no end is a line all the same.
bool readRequest(ConversionLine& line) {
  line.length = 0;
  bool started = false;
  while (inputAvailable()) {
    started = true;
    const char ch = inputStream.buffer[inputStream.bufferPos++];
    if (ch == '\n')
      break;
    if (line.length < LongestConversionLine)
      line.chars[line.length++] = ch;
  }
  if (line.length > 0 && line.chars[line.length - 1] == '\r')
    --line.length;
  return started;
}

}  // namespace

extern "C" void mainProgram() {
  initialiseModules();
  while (readRequest(request)) {
    answerRequest(request, answer);
    writeText(0, outputStream, answer.chars, answer.length);
    writeLineEnd(outputStream);
    checkIo();
  }
  checkIo();
  endProgram();
}
