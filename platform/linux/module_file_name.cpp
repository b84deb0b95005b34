// The path of the process's executable: the path that the process was started by, which the
// kernel keeps for it.
#include "platform/linux/module_file_name.h"

#include <cstddef>
#include <cstdint>

#include "platform/linux/system_calls.h"
#include "platform/linux/text_length.h"
#include "platform/memory_routines.h"
#include "platform/platform.h"

namespace {

const char* startPath = nullptr;  // as the process was started by it; null when not known

// Appends `text` to the `length` characters in `path`, as much of it as keeps the whole within
// `room` characters; gives the new length.
DWORD append(LPSTR path, DWORD length, DWORD room, const char* text) {
  std::size_t count = lengthOf(text);
  if (count > room - length)
    count = room - length;
  memory_routines::copyBytes(path + length, text, count);
  return length + static_cast<DWORD>(count);
}

}  // namespace

// The auxiliary vector follows the environment, which follows the arguments' null pointer.
void recordStartPath(int count, char** arguments) {
  char** environment = arguments + count + 1;
  while (*environment != nullptr)
    ++environment;
  auto* entry = reinterpret_cast<std::uintptr_t*>(environment + 1);
  while (entry[0] != kernel::AT_NULL && entry[0] != kernel::AT_EXECFN)
    entry += 2;
  startPath = reinterpret_cast<const char*>(entry[1]);  // null after AT_NULL
}

// The path that the process was started by, as Windows gives it: the kernel keeps it for the
// process, so an absolute one costs no system call. A relative one is made absolute against the
// working directory, against which the kernel resolved it and which nothing in the system
// changes, with the "./" at its start dropped: one system call, for this case alone. The path is
// cut to size - 1 characters and always ended by NUL; gives its length, which is 0 when the path
// is not known, or when the working directory does not fit in the room or is gone.
DWORD GetModuleFileNameA(void*, LPSTR path, DWORD size) {
  if (size == 0)
    return 0;
  const DWORD room = size - 1;
  const char* name = startPath;
  DWORD length = 0;
  if (name != nullptr && *name != '/') {
    while (name[0] == '.' && name[1] == '/')
      name += 2;
    const long n = kernel::currentDirectory(path, size);
    if (kernel::failed(n))
      name = nullptr;
    else
      length = static_cast<DWORD>(n - 1);  // the kernel counts the NUL
    if (length > 1)
      length = append(path, length, room, "/");  // the root alone ends in a slash
  }
  if (name != nullptr)
    length = append(path, length, room, name);
  path[length] = '\0';
  return length;
}
