#include <cstddef>

#include "runtime/run_errors.h"
#include "textio/textio.h"

namespace {

// Views the record as 64-bit floating-point words, without the compiler assuming that these
// stores and the fields' own accesses reach different objects.
using ZeroableWord [[gnu::may_alias]] = double;
static_assert(sizeof(TextStream) % sizeof(ZeroableWord) == 0 && alignof(TextStream) >= 4);

}  // namespace

// Every byte of the record becomes zero, eight at a time: the x87 stores a 0.0 as a 64-bit
// double, eight zero bytes, in one instruction, where a string instruction stores four. The
// stores are volatile so that they stay stores of 0.0 rather than becoming a block clear.
void prepareStream(TextStream& stream) {
  volatile ZeroableWord* const words = reinterpret_cast<ZeroableWord*>(&stream);
#pragma GCC unroll 64
  for (std::size_t i = 0; i < sizeof stream / sizeof(ZeroableWord); ++i)
    words[i] = 0.0;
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
