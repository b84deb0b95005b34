// The mode checks that open every text operation: each tells whether the stream may be used
// that way, and when not, records the code that says why.
#pragma once

#include "runtime/run_errors.h"
#include "textio/textio.h"

inline bool openForOutput(const TextStream& stream) {
  if (stream.mode == ModeOutput)
    return true;
  ioStatus = stream.mode == ModeInput ? IoNotOpenForOutput : IoNotOpen;
  return false;
}

inline bool openForInput(const TextStream& stream) {
  if (stream.mode == ModeInput)
    return true;
  ioStatus =
      (stream.mode == ModeOutput || stream.mode == ModeAppend) ? IoNotOpenForInput : IoNotOpen;
  return false;
}
