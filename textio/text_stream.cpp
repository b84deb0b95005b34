#include "platform/memory_routines.h"
#include "runtime/run_errors.h"
#include "textio/textio.h"

// Every byte of the record cleared by the block fill itself, not through the memset that the
// compiler would call for an assignment of an empty record.
void prepareStream(TextStream& stream) {
  memory_routines::fillBytes(&stream, 0, sizeof stream);
  stream.handle = NoHandle;
  stream.mode = ModeClosed;
  stream.bufferSize = StreamBufferSize;
  stream.buffer = stream.inlineBuffer;
}

void bindStream(TextStream& stream, StreamMode mode, HANDLE handle) {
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
      raiseRunError(ErrorStreamMode);
  }
}
