#include "textio/number_io.h"

#include <array>

#include "runtime/run_errors.h"
#include "textio/stream_modes.h"

namespace {

constexpr std::int32_t TokenCapacity = 255;

// TAB, LF, CR and space, looked up: one load and one test per character.
constexpr auto whiteSpaceTable = [] {
  std::array<bool, 256> table{};
  for (unsigned char ch : {'\t', '\n', '\r', ' '})
    table[ch] = true;
  return table;
}();

bool isWhiteSpace(char ch) {
  return whiteSpaceTable[static_cast<unsigned char>(ch)];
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

// The first character from `from` on that is not white space, or `end`. Four at a time while
// four are left: that buys a third of the cost of passing over blank lines, which piped input can
// hold by the thousand.
const char* firstNonBlank(const char* from, const char* end) {
  const char* const rounds = from + ((end - from) & ~3);
  for (; from != rounds; from += 4) {
    if (!isWhiteSpace(from[0]))
      return from;
    if (!isWhiteSpace(from[1]))
      return from + 1;
    if (!isWhiteSpace(from[2]))
      return from + 2;
    if (!isWhiteSpace(from[3]))
      return from + 3;
  }
  while (from != end && isWhiteSpace(*from))
    ++from;
  return from;
}

// True when a character that is not white space is current; false at the end of input. The
// white space is passed over a buffer at a time, and a buffer used up is refilled at once, just
// as consuming its last character would: on a console this is where the next line is awaited.
bool skipWhiteSpace(TextStream& stream) {
  while (hasCurrent(stream)) {
    const char* const current = stream.buffer + stream.bufferPos;
    const char* const end = stream.buffer + stream.bufferEnd;
    const char* const found = firstNonBlank(current, end);
    stream.bufferPos += static_cast<std::int32_t>(found - current);
    if (found != end)
      return true;
    stream.transferFn(stream);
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
    return 0;
  if (!hasCurrent(stream))
    stream.transferFn(stream);

  CountedString token;
  if (skipWhiteSpace(stream))
    gatherToken(stream, token, TokenCapacity);
  std::int32_t errorPosition;
  const Real80 value = textToReal(token, errorPosition);
  if (errorPosition != 0) {
    ioStatus = IoNotANumber;
    return 0;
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
