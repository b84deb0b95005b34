// Process services: the end of the process, its command line and its executable's path.
#include <cstddef>
#include <cstdint>

#include "platform/linux/process.h"
#include "platform/linux/system_calls.h"
#include "platform/memory_routines.h"
#include "platform/platform.h"

[[noreturn]] void ExitProcess(UINT exitCode) {
  // The kernel keeps the low 8 bits of the code; nothing is flushed on the way out.
  kernel::exitGroup(static_cast<int>(exitCode));
}

namespace {

int argumentCount = 0;
char** arguments = nullptr;

char commandLine[CommandLineRoom];
bool commandLineJoined = false;

const char* startPath = nullptr;  // as the process was started by it; null when not known

// The line under construction. Characters that would pass the longest command line are dropped,
// and the line is marked full.
struct LineWriter {
  int length = 0;
  bool full = false;

  void put(char ch) {
    if (length < CommandLineRoom - 1)
      commandLine[length++] = ch;
    else
      full = true;
  }
  void put(char ch, int count) {
    for (; count > 0; --count)
      put(ch);
  }
  void put(const char* chars, std::size_t count) {
    const std::size_t room = static_cast<std::size_t>(CommandLineRoom - 1 - length);
    if (count > room) {
      count = room;
      full = true;
    }
    memory_routines::copyBytes(commandLine + length, chars, count);
    length += static_cast<int>(count);
  }
};

std::size_t lengthOf(const char* text) {
  return static_cast<std::size_t>(
      static_cast<const char*>(memory_routines::findByte(text, '\0', ~std::size_t{0})) - text);
}

bool holds(const char* word, std::size_t length, char ch) {
  return memory_routines::findByte(word, ch, length) != nullptr;
}

// Writes `word` so that a Windows program's split of the line gives it back exactly. A word that
// is not empty and holds no blank, TAB or quote stands as it is: its backslashes are never
// followed by a quote, so each one stands for itself. Any other word is quoted, every quote in
// it escaped by a backslash, and the backslashes before a quote, the closing one included,
// doubled.
void putWord(LineWriter& line, const char* word) {
  const std::size_t length = lengthOf(word);
  if (length > 0 && !holds(word, length, ' ') && !holds(word, length, '\t') &&
      !holds(word, length, '"')) {
    line.put(word, length);
    return;
  }
  line.put('"');
  int backslashes = 0;
  for (const char* p = word; *p != '\0'; ++p) {
    if (*p == '\\') {
      ++backslashes;
      continue;
    }
    line.put('\\', *p == '"' ? 2 * backslashes + 1 : backslashes);
    line.put(*p);
    backslashes = 0;
  }
  line.put('\\', 2 * backslashes);
  line.put('"');
}

// The arguments, each written by putWord and separated by one blank, as one text of at most
// CommandLineRoom - 1 characters. The words that fit whole are written: the first that does
// not is left out with all that follow it, so no word is ever cut.
void joinArguments() {
  LineWriter line;
  for (int i = 0; i < argumentCount; ++i) {
    const int before = line.length;
    if (i > 0)
      line.put(' ');
    putWord(line, arguments[i]);
    if (line.full) {
      line.length = before;
      break;
    }
  }
  commandLine[line.length] = '\0';
}

}  // namespace

// The arguments stay where the process received them until the command line is asked for.
void recordProcessArguments(int count, char** words) {
  argumentCount = count;
  arguments = words;
  commandLineJoined = false;
}

LPSTR GetCommandLineA() {
  if (!commandLineJoined) {
    joinArguments();
    commandLineJoined = true;
  }
  return commandLine;
}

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

namespace {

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
