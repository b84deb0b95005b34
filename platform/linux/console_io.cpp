// The console services on file descriptors: a handle is a descriptor number.
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"

namespace {

DWORD lastError = 0;

int descriptorOf(HANDLE handle) {
  return static_cast<int>(reinterpret_cast<std::intptr_t>(handle));
}

// The kernel error code that means the same as an errno value. Codes 19 to 31 are the ones the
// stream layer shifts into 150 to 162.
DWORD errorCodeFor(int error) {
  switch (error) {
    case EPERM:
    case EACCES:
    case EISDIR:  // a folder given as a stream: the handle refuses the transfer
      return ERROR_ACCESS_DENIED;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case ENXIO:
    case ENODEV:
      return ERROR_NOT_READY;
    case EIO:
      return ERROR_READ_FAULT;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    case EPIPE:
      return ERROR_BROKEN_PIPE;
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    case EFBIG:
      return ERROR_FILE_TOO_LARGE;
    case EAGAIN:
      return ERROR_NO_DATA;
    case EFAULT:
      return ERROR_NOACCESS;
    default:
      return ERROR_GEN_FAILURE;
  }
}

BOOL fail() {
  lastError = errorCodeFor(errno);
  return FALSE;
}

}  // namespace

HANDLE GetStdHandle(DWORD which) {
  switch (which) {
    case STD_INPUT_HANDLE:
      return reinterpret_cast<HANDLE>(0);
    case STD_OUTPUT_HANDLE:
      return reinterpret_cast<HANDLE>(1);
    case STD_ERROR_HANDLE:
      return reinterpret_cast<HANDLE>(2);
    default:
      lastError = ERROR_INVALID_PARAMETER;
      return INVALID_HANDLE_VALUE;
  }
}

// One read: on a terminal it returns when a line has been typed, at the end of input with 0.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD count, LPDWORD bytesRead, void*) {
  *bytesRead = 0;
  ssize_t n;
  do {
    n = read(descriptorOf(file), buffer, count);
  } while (n < 0 && errno == EINTR);
  if (n < 0)
    return fail();
  *bytesRead = static_cast<DWORD>(n);
  return TRUE;
}

// Writes every byte: a short write is continued until all are written or one call fails. The
// count stored is what reached the descriptor, also on failure.
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD bytesWritten, void*) {
  const char* bytes = static_cast<const char*>(buffer);
  DWORD written = 0;
  while (written < count) {
    const ssize_t n = write(descriptorOf(file), bytes + written, count - written);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      *bytesWritten = written;
      if (n == 0)
        errno = EIO;
      return fail();
    }
    written += static_cast<DWORD>(n);
  }
  *bytesWritten = written;
  return TRUE;
}

DWORD GetLastError() {
  return lastError;
}

DWORD GetFileType(HANDLE file) {
  struct stat status;
  if (fstat(descriptorOf(file), &status) != 0) {
    fail();
    return FILE_TYPE_UNKNOWN;
  }
  if (S_ISCHR(status.st_mode))
    return FILE_TYPE_CHAR;
  if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode))
    return FILE_TYPE_PIPE;
  return FILE_TYPE_DISK;
}
