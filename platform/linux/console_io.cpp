// The console services on file descriptors: a handle is a descriptor number. A failed call's
// error number comes from its own result and becomes the code that GetLastError reports.
#include "kernel/error_numbers.h"
#include "platform/linux/system_calls.h"
#include "platform/platform.h"
#include "platform/standard_descriptors.h"

namespace {

DWORD lastError = 0;

// The Windows error code that means the same as a Linux error number. Codes 19 to 31 are the
// ones that the stream layer shifts into an I/O code of their own (ioStatusForOsError).
DWORD errorCodeFor(int error) {
  using namespace kernel;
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

BOOL fail(int error) {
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

// One read: on a terminal it returns when a line has been typed, at the end of input with 0.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD count, LPDWORD bytesRead, void*) {
  *bytesRead = 0;
  long n;
  do {
    n = kernel::read(descriptorOf(file), buffer, count);
  } while (n == -kernel::EINTR);
  if (kernel::failed(n))
    return fail(kernel::errorOf(n));
  *bytesRead = static_cast<DWORD>(n);
  return TRUE;
}

// Writes every byte: a short write is continued until all are written or one call fails. The
// count stored is what reached the descriptor, also on failure.
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD bytesWritten, void*) {
  const char* bytes = static_cast<const char*>(buffer);
  DWORD written = 0;
  while (written < count) {
    const long n = kernel::write(descriptorOf(file), bytes + written, count - written);
    if (n == -kernel::EINTR)
      continue;
    if (n == 0 || kernel::failed(n)) {
      *bytesWritten = written;
      return fail(n == 0 ? kernel::EIO : kernel::errorOf(n));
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
  kernel::FileStatus status;
  const long result = kernel::fileStatus(descriptorOf(file), &status);
  if (kernel::failed(result)) {
    fail(kernel::errorOf(result));
    return FILE_TYPE_UNKNOWN;
  }
  switch (status.mode & kernel::S_IFMT) {
    case kernel::S_IFCHR:
      return FILE_TYPE_CHAR;
    case kernel::S_IFIFO:
    case kernel::S_IFSOCK:
      return FILE_TYPE_PIPE;
    default:
      return FILE_TYPE_DISK;
  }
}
