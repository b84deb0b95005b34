#include "runtime/run_errors.h"
#include "textio/textio.h"

namespace {

// The byte count of a kernel transfer; a failed one counts as 0 and leaves its mapped code.
std::int32_t transferResult(BOOL succeeded, DWORD transferred) {
  if (succeeded)
    return static_cast<std::int32_t>(transferred);
  osErrorCode = static_cast<std::int32_t>(GetLastError());
  osErrorToIoStatus();
  return 0;
}

}  // namespace

// A read of a pipe whose writer has closed fails with ERROR_BROKEN_PIPE where a file or a
// console gives 0 bytes. For a reader both mean the same, the end of input: taken as a failure,
// every piped run would end in run-time error 109 at its final wait for Enter.
std::int32_t readHandle(HANDLE handle, void* buffer, std::int32_t count) {
  DWORD transferred = 0;
  const BOOL succeeded = ReadFile(handle, buffer, static_cast<DWORD>(count), &transferred, nullptr);
  if (!succeeded && GetLastError() == ERROR_BROKEN_PIPE)
    return 0;
  return transferResult(succeeded, transferred);
}

std::int32_t writeHandle(HANDLE handle, const void* buffer, std::int32_t count) {
  DWORD transferred = 0;
  const BOOL succeeded =
      WriteFile(handle, buffer, static_cast<DWORD>(count), &transferred, nullptr);
  return transferResult(succeeded, transferred);
}

void fillFromHandle(TextStream& stream) {
  stream.bufferEnd = readHandle(stream.handle, stream.buffer, stream.bufferSize);
  stream.bufferPos = 0;
}

// Bytes that did not reach the handle are dropped: the buffer is empty afterwards either way. A
// write that fell short is always IoWriteFailed, whatever the kernel said: the code that
// writeHandle has just mapped from a failed call is replaced, so that a caller sees one number
// for every failed write, on every platform, where a failed read's code tells what failed.
void drainToHandle(TextStream& stream) {
  if (writeHandle(stream.handle, stream.buffer, stream.bufferPos) != stream.bufferPos)
    ioStatus = IoWriteFailed;
  stream.bufferPos = 0;
}

void osErrorToIoStatus() {
  ioStatus = ioStatusForOsError(osErrorCode);
  osErrorCode = 0;
}

bool isCharacterDevice(HANDLE handle) {
  return GetFileType(handle) == FILE_TYPE_CHAR;
}
