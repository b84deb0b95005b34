#include "textio/number_io.h"
#include "textio/stream_modes.h"

namespace {

constexpr std::int32_t TokenCapacity = 255;

bool isWhiteSpace(char ch) {
  return ch == '\t' || ch == '\n' || ch == '\r' || ch == ' ';
}
bool hasCurrent(const TextStream& stream) {
  return stream.bufferPos < stream.bufferEnd;
}

// Takes the current character into the token (dropped once the token is full) and moves on.
// An emptied buffer is refilled at once: on a console this is where the next line is awaited.
bool consumeChar(TextStream& stream, CountedString& token, std::int32_t capacity) {
  if (!hasCurrent(stream))
    return false;
  if (token.count < capacity)
    token.chars[token.count++] = stream.buffer[stream.bufferPos];
  ++stream.bufferPos;
  if (!hasCurrent(stream))
    stream.transferFn(stream);
  return true;
}

// True when a character that is not white space is current; false at the end of input.
bool skipWhiteSpace(TextStream& stream) {
  CountedString scratch;
  while (hasCurrent(stream)) {
    if (!isWhiteSpace(stream.buffer[stream.bufferPos]))
      return true;
    consumeChar(stream, scratch, TokenCapacity);
  }
  return false;
}

// Collects characters up to white space, the end of input, or a full token. The character that
// ends the token stays current.
void gatherToken(TextStream& stream, CountedString& token, std::int32_t capacity) {
  while (consumeChar(stream, token, capacity)) {
    if (token.count == capacity)
      return;
    if (!hasCurrent(stream) || isWhiteSpace(stream.buffer[stream.bufferPos]))
      return;
  }
}

}  // namespace

Real80 readReal(TextStream& stream) {
  // An x87 exception left pending by the caller (storing the previous number into a narrower
  // variable) strikes here, in this reader's own frame, and not somewhere in the conversion.
  waitForFpu();
  if (ioStatus != 0 || !openForInput(stream))
    return 0.0L;
  if (!hasCurrent(stream))
    stream.transferFn(stream);

  CountedString token;
  if (skipWhiteSpace(stream))
    gatherToken(stream, token, TokenCapacity);
  std::int32_t errorPosition;
  const Real80 value = textToReal(token, errorPosition);
  if (errorPosition != 0) {
    ioStatus = 106;
    return 0.0L;
  }
  return value;
}

void writeReal(RealKind kind, std::int32_t decimals, std::int32_t width, TextStream& stream,
               Real80 value) {
  if (ioStatus != 0)
    return;
  CountedString text;
  realToText(value, width, decimals, kind, text, MaxTextLength);
  writeText(width, stream, text);
}
