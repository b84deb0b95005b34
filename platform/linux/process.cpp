// Process services: the end of the process, its command line and its executable's path.
#include <cstddef>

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

// The line under construction. Characters that would pass the longest command line are dropped,
// and the line is marked full.
struct LineWriter {
  int length = 0;
  bool full = false;

  void put(const char* chars, int count) {
    const int room = CommandLineRoom - 1 - length;
    if (count > room) {
      count = room;
      full = true;
    }
    __builtin_memcpy(commandLine + length, chars, static_cast<std::size_t>(count));
    length += count;
  }
  void put(char ch) { put(&ch, 1); }
  void putBackslashes(int count) {
    for (; count > 0; --count)
      put('\\');
  }
};

// The number of plain characters from `p` on, which a word holds as they stand.
int plainRunLength(const char* p) {
  int length = 0;
  while (isPlainCommandLineChar(p[length]))
    ++length;
  return length;
}

bool needsQuotes(const char* word) {
  if (*word == '\0')
    return true;
  for (const char* p = word;; ++p) {
    p += plainRunLength(p);
    if (*p == '\0')
      return false;
    if (*p == ' ' || *p == '\t' || *p == '"')
      return true;
  }
}

std::size_t lengthOf(const char* text) {
  return static_cast<std::size_t>(
      static_cast<const char*>(memory_routines::findByte(text, '\0', ~std::size_t{0})) - text);
}

// True when `word` holds none of the characters that the splitting rules are about, and so
// stands in the line as it is: the common case, looked for a character at a time.
bool standsAsItIs(const char* word, std::size_t length) {
  if (length == 0)
    return false;
  constexpr char Special[] = {' ', '\t', '"', '\\'};
  for (const char ch : Special)
    if (memory_routines::findByte(word, ch, length) != nullptr)
      return false;
  return true;
}

// Writes `word` so that a Windows program's split of the line gives it back exactly: in quotes
// when it is empty or holds a blank, a TAB or a quote; every quote escaped by a backslash, and
// the backslashes before a quote, the closing one included, doubled. Other backslashes stand for
// themselves. Runs of plain characters are copied whole.
void putWord(LineWriter& line, const char* word) {
  const std::size_t length = lengthOf(word);
  if (standsAsItIs(word, length)) {
    line.put(word, static_cast<int>(length < CommandLineRoom ? length : CommandLineRoom));
    return;
  }
  const bool quoted = needsQuotes(word);
  if (quoted)
    line.put('"');
  for (const char* p = word;; ++p) {
    const int run = plainRunLength(p);
    line.put(p, run);
    p += run;
    int backslashes = 0;
    for (; *p == '\\'; ++p)
      ++backslashes;
    if (*p == '\0') {
      line.putBackslashes(quoted ? 2 * backslashes : backslashes);
      break;
    }
    if (*p == '"')
      line.putBackslashes(2 * backslashes + 1);
    else
      line.putBackslashes(backslashes);
    line.put(*p);
  }
  if (quoted)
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

// Copies the path, cut to size - 1 characters and always ended by NUL; returns its length.
DWORD GetModuleFileNameA(void*, LPSTR path, DWORD size) {
  if (size == 0)
    return 0;
  // The link gives at most size - 1 bytes of the path, unended: the room for the NUL is kept.
  const long n = kernel::readLink("/proc/self/exe", path, size - 1);
  const DWORD length = kernel::failed(n) ? 0 : static_cast<DWORD>(n);
  path[length] = '\0';
  return length;
}
