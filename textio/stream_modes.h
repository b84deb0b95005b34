// The mode checks that open every text operation: each tells whether the stream may be used
// that way, and when not, records the code that says why.
#pragma once

#include "textio/textio.h"

inline bool openForOutput(const TextStream& stream) {
  if (stream.mode == ModeOutput)
    return true;
  ioStatus = stream.mode == ModeInput ? 105 : 103;
  return false;
}

inline bool openForInput(const TextStream& stream) {
  if (stream.mode == ModeInput)
    return true;
  ioStatus = (stream.mode == ModeOutput || stream.mode == ModeAppend) ? 104 : 103;
  return false;
}
