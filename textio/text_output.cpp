#include <cstring>

#include "convert/integer_text.h"
#include "textio/stream_modes.h"
#include "textio/textio.h"

namespace {

// Fills the buffer piece by piece, draining it only when bytes remain that do not fit: bytes
// that fill it exactly leave it full until the next byte arrives. A failed drain does not stop
// the loop; the status it set stays for the check after the statement.
template <typename Place>
void putPieces(TextStream& stream, std::int32_t count, Place place) {
  std::int32_t room = stream.bufferSize - stream.bufferPos;
  while (count > room) {
    place(stream.buffer + stream.bufferPos, room);
    stream.bufferPos += room;
    count -= room;
    stream.transferFn(stream);
    room = stream.bufferSize - stream.bufferPos;
  }
  place(stream.buffer + stream.bufferPos, count);
  stream.bufferPos += count;
}

}  // namespace

void putBytes(TextStream& stream, const char* bytes, std::int32_t count) {
  putPieces(stream, count, [&bytes](char* target, std::int32_t n) {
    std::memmove(target, bytes, n);
    bytes += n;
  });
}

void putSpaces(TextStream& stream, std::int32_t count) {
  putPieces(stream, count, [](char* target, std::int32_t n) { std::memset(target, ' ', n); });
}

void writeText(std::int32_t width, TextStream& stream, const CountedString& text) {
  if (ioStatus != 0 || !openForOutput(stream))
    return;
  if (text.count < width)
    putSpaces(stream, width - text.count);
  putBytes(stream, text.chars, text.count);
}

void writeLineEnd(TextStream& stream) {
  if (ioStatus != 0 || !openForOutput(stream))
    return;
  putBytes(stream, "\r\n", 2);
  if (stream.flushFn != nullptr)
    stream.flushFn(stream);
}

void writeInteger(std::int32_t width, TextStream& stream, std::int32_t value) {
  if (ioStatus != 0)
    return;
  writeText(width, stream, integerToText(value));
}
