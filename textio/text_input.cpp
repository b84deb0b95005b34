#include "textio/stream_modes.h"
#include "textio/textio.h"

namespace {

bool exhausted(const TextStream& stream) {
  return stream.bufferPos >= stream.bufferEnd;
}

// Refills an exhausted buffer; false when the input has ended (or the read failed).
bool refill(TextStream& stream) {
  stream.transferFn(stream);
  if (!exhausted(stream))
    return true;
  if (stream.flushFn != nullptr)
    stream.flushFn(stream);
  return false;
}

}  // namespace

// A line ends at LF, at CR LF, or at a CR followed by anything else. A CR that is the last byte
// of the buffer makes the reader wait for the next block, so that its LF goes with it.
void readLineEnd(TextStream& stream) {
  if (ioStatus != 0 || !openForInput(stream))
    return;
  if (exhausted(stream) && !refill(stream))
    return;
  char ch;
  do {
    ch = stream.buffer[stream.bufferPos++];
    if (ch == '\n')
      return;
    if (exhausted(stream) && !refill(stream))
      return;
  } while (ch != '\r');
  if (stream.buffer[stream.bufferPos] == '\n')
    ++stream.bufferPos;
}
