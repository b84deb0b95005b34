// Buffered text streams on operating-system handles, the four standard streams, and the
// reading and writing of texts, integers and line ends on them (numbers: textio/number_io.h).
//
// No operation here stops the program on an I/O failure: it records a code in `ioStatus` and
// returns, and while `ioStatus` is non-zero every operation that tests it does nothing. The
// check after each statement turns the code into a run-time error.
#pragma once

#include <cstdint>

#include "convert/counted_string.h"
#include "platform/platform.h"

using StreamMode = std::int32_t;
inline constexpr StreamMode ModeClosed = 0xD7B0;
inline constexpr StreamMode ModeInput = 0xD7B1;
inline constexpr StreamMode ModeOutput = 0xD7B2;
inline constexpr StreamMode ModeInOut = 0xD7B3;
inline constexpr StreamMode ModeAppend = 0xD7B4;

inline HANDLE const NoHandle = reinterpret_cast<HANDLE>(-1);
inline constexpr std::int32_t StreamBufferSize = 256;

struct TextStream;
using StreamProc = void (*)(TextStream& stream);

// One buffered text stream. Output: the bytes before bufferPos wait to be written. Input: the
// bytes from bufferPos up to bufferEnd are still unread. The record's layout is the same for
// every stream the run time can have, those opened by name too: whoever opens or closes files
// fills openFn and closeFn. The text streams bind only the standard streams, which leave them
// empty.
struct TextStream {
  HANDLE handle;
  StreamMode mode;
  std::int32_t bufferSize;
  std::int32_t bufferPos;
  std::int32_t bufferEnd;
  char* buffer;           // always inlineBuffer
  StreamProc openFn;      // opens a stream by name; empty here, no stream is opened by name
  StreamProc transferFn;  // input: refill the buffer; output: write it out and empty it
  StreamProc flushFn;     // called after every line end written, and at the end of input
  StreamProc closeFn;     // closes the stream; empty here, no stream is ever closed
  char inlineBuffer[StreamBufferSize];
};

extern HANDLE stdInputHandle;
extern HANDLE stdOutputHandle;
extern HANDLE stdErrorHandle;
extern TextStream inputStream;
extern TextStream outputStream;
extern TextStream reportStream;  // shares the standard output handle through its own buffer
// Bound to the standard error handle like the other three to theirs, so that every program on
// the run time has it; nothing here writes to it (the error report goes to standard output).
extern TextStream errorStream;

extern std::uint16_t ioStatus;  // pending I/O code, 0 when none
// The error of a failed read or write on its way into ioStatus: osErrorToIoStatus maps it and
// clears it at once, so between operations it is 0.
extern std::int32_t osErrorCode;

// Binding.
void bindStandardStreams();
void prepareStream(TextStream& stream);
void bindStream(TextStream& stream, StreamMode mode, HANDLE handle);

// Text output.
// writeText of `count` characters at `chars`, the one body behind the forms for counted texts.
void writeText(std::int32_t width, TextStream& stream, const char* chars, std::int32_t count);
inline void writeText(std::int32_t width, TextStream& stream, const CountedString& text) {
  writeText(width, stream, text.chars, text.count);
}
template <std::size_t Length>
void writeText(std::int32_t width, TextStream& stream, const CountedLiteral<Length>& text) {
  writeText(width, stream, text.chars, text.count);
}
void writeLineEnd(TextStream& stream);
void writeInteger(std::int32_t width, TextStream& stream, std::int32_t value);
// Copies that many spaces into an output buffer, draining it when spaces remain that do not fit.
// It does not look at ioStatus: a failed drain leaves its code for the check.
void putSpaces(TextStream& stream, std::int32_t count);

// Text input.
void readLineEnd(TextStream& stream);

// The slot procedures and the kernel calls behind them.
void fillFromHandle(TextStream& stream);
void drainToHandle(TextStream& stream);
std::int32_t readHandle(HANDLE handle, void* buffer, std::int32_t count);
std::int32_t writeHandle(HANDLE handle, const void* buffer, std::int32_t count);
void osErrorToIoStatus();
bool isCharacterDevice(HANDLE handle);
