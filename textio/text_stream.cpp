/*
 * Resets a stream to closed and empty, then binds it to a handle with its mode's transfer
 * procedures.
 */
#include "runtime/run_errors.h"
#include "textio/textio.h"

void prepareStream(TextStream& stream) {
  stream = TextStream{};
  stream.handle = NoHandle;
  stream.mode = ModeClosed;
  stream.bufferSize = StreamBufferSize;
  stream.buffer = stream.inlineBuffer;
}

void bindStream(TextStream& stream, StreamMode mode, HANDLE handle) {
  // Must come first: it overwrites handle and mode, and nulls flushFn, which input leaves null.
  prepareStream(stream);
  stream.handle = handle;
  stream.mode = mode;
  switch (mode) {
    case ModeInput:
      stream.transferFn = fillFromHandle;
      break;
    case ModeOutput:
      stream.transferFn = drainToHandle;
      stream.flushFn = drainToHandle;
      break;
    default:
      // ModeClosed, ModeInOut and ModeAppend arrive here with transferFn still null.
      raiseRunError(ErrorStreamMode);
  }
}
