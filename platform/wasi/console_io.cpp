// The console services on the host's descriptors: a handle is a descriptor number (0, 1 and 2, as
// the host gives them). A failed call's error number becomes the code that GetLastError reports.
#include "platform/platform.h"
#include "platform/standard_descriptors.h"
#include "platform/wasi/wasi.h"

namespace {

DWORD lastError = 0;

// The Windows error code that means the same as a WASI error number. Codes 19 to 31 are the ones
// that the stream layer shifts into an I/O code of their own (ioStatusForOsError).
DWORD errorCodeFor(wasi::Errno error) {
  switch (error) {
    case wasi::NotPermitted:
    case wasi::Access:
    case wasi::IsDirectory:
      return ERROR_ACCESS_DENIED;
    case wasi::BadDescriptor:
      return ERROR_INVALID_HANDLE;
    case wasi::NoMemory:
      return ERROR_NOT_ENOUGH_MEMORY;
    case wasi::NoDeviceOrAddress:
    case wasi::NoDevice:
      return ERROR_NOT_READY;
    case wasi::InputOutput:
      return ERROR_READ_FAULT;
    case wasi::Invalid:
      return ERROR_INVALID_PARAMETER;
    case wasi::BrokenPipe:
      return ERROR_BROKEN_PIPE;
    case wasi::NoSpace:
      return ERROR_DISK_FULL;
    case wasi::FileTooLarge:
      return ERROR_FILE_TOO_LARGE;
    case wasi::Again:
      return ERROR_NO_DATA;
    case wasi::Fault:
      return ERROR_NOACCESS;
    default:
      return ERROR_GEN_FAILURE;
  }
}

BOOL fail(wasi::Errno error) {
  lastError = errorCodeFor(error);
  return FALSE;
}

}  // namespace

HANDLE GetStdHandle(DWORD which) {
  const HANDLE handle = standardDescriptor(which);
  if (handle == INVALID_HANDLE_VALUE)
    lastError = ERROR_INVALID_PARAMETER;
  return handle;
}

// One read: from a console it returns when a line has been typed, at the end of input with 0.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD count, LPDWORD bytesRead, void*) {
  *bytesRead = 0;
  const wasi::Buffer part{buffer, count};
  wasi::Size n = 0;
  wasi::Errno error;
  do {
    error = wasi::fd_read(descriptorOf(file), &part, 1, &n);
  } while (error == wasi::Interrupted);
  if (error != wasi::Success)
    return fail(error);
  *bytesRead = n;
  return TRUE;
}

// Writes every byte: a short write is continued until all are written or one call fails. The
// count stored is what reached the descriptor, also on failure.
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD bytesWritten, void*) {
  const char* bytes = static_cast<const char*>(buffer);
  DWORD written = 0;
  while (written < count) {
    const wasi::Buffer part{bytes + written, count - written};
    wasi::Size n = 0;
    const wasi::Errno error = wasi::fd_write(descriptorOf(file), &part, 1, &n);
    if (error == wasi::Interrupted)
      continue;
    if (error != wasi::Success || n == 0) {
      *bytesWritten = written;
      return fail(error != wasi::Success ? error : wasi::InputOutput);
    }
    written += n;
  }
  *bytesWritten = written;
  return TRUE;
}

DWORD GetLastError() {
  return lastError;
}

// WASI has no kind for a pipe: a host gives one as a stream socket, as it is on some systems.
DWORD GetFileType(HANDLE file) {
  wasi::DescriptorStatus status{};
  const wasi::Errno error = wasi::fd_fdstat_get(descriptorOf(file), &status);
  if (error != wasi::Success) {
    fail(error);
    return FILE_TYPE_UNKNOWN;
  }
  switch (status.fileType) {
    case wasi::CharacterDevice:
      return FILE_TYPE_CHAR;
    case wasi::DatagramSocket:
    case wasi::StreamSocket:
      return FILE_TYPE_PIPE;
    default:
      return FILE_TYPE_DISK;
  }
}
