#include "textio/textio.h"

HANDLE stdInputHandle;
HANDLE stdOutputHandle;
HANDLE stdErrorHandle;

TextStream inputStream;
TextStream outputStream;
TextStream reportStream;
TextStream errorStream;

void bindStandardStreams() {
  // The handles are used as they come: a missing one shows up as a failed transfer later.
  stdInputHandle = GetStdHandle(STD_INPUT_HANDLE);
  stdOutputHandle = GetStdHandle(STD_OUTPUT_HANDLE);
  stdErrorHandle = GetStdHandle(STD_ERROR_HANDLE);
  bindStream(inputStream, ModeInput, stdInputHandle);
  bindStream(outputStream, ModeOutput, stdOutputHandle);
  bindStream(reportStream, ModeOutput, stdOutputHandle);
  bindStream(errorStream, ModeOutput, stdErrorHandle);
}
