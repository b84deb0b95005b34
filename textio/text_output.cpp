#include "convert/integer_text.h"
#include "platform/memory_routines.h"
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

// Out of line: only a text that does not fit comes here.
[[gnu::noinline]] void putPiecesOfBytes(TextStream& stream, const char* bytes, std::int32_t count) {
  putPieces(stream, count, [&bytes](char* target, std::int32_t n) {
    memory_routines::moveBytes(target, bytes, static_cast<std::size_t>(n));
    bytes += n;
  });
}

// Bytes that fit go straight into the buffer, where the loop above would place them in one
// piece without a drain; only bytes that do not fit take the loop. Inline in the writers, which
// put a few bytes at a time.
inline void putBytes(TextStream& stream, const char* bytes, std::int32_t count) {
  if (count <= stream.bufferSize - stream.bufferPos) {
    memory_routines::moveBytes(stream.buffer + stream.bufferPos, bytes,
                               static_cast<std::size_t>(count));
    stream.bufferPos += count;
    return;
  }
  putPiecesOfBytes(stream, bytes, count);
}

}  // namespace

void putSpaces(TextStream& stream, std::int32_t count) {
  putPieces(stream, count, [](char* target, std::int32_t n) {
    memory_routines::fillBytes(target, ' ', static_cast<std::size_t>(n));
  });
}

void writeText(std::int32_t width, TextStream& stream, const char* chars, std::int32_t count) {
  if (ioStatus != 0 || !openForOutput(stream))
    return;
  if (count < width)
    putSpaces(stream, width - count);
  putBytes(stream, chars, count);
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
