// Process services: the end of the process, its command line and its executable's path.
#include "platform/linux/process.h"
#include "platform/linux/system_calls.h"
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

// The line under construction. A character that would pass the longest command line is dropped,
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
  void putBackslashes(int count) {
    for (; count > 0; --count)
      put('\\');
  }
};

bool needsQuotes(const char* word) {
  if (*word == '\0')
    return true;
  for (; *word != '\0'; ++word)
    if (*word == ' ' || *word == '\t' || *word == '"')
      return true;
  return false;
}

// Writes `word` so that a Windows program's split of the line gives it back exactly: in quotes
// when it is empty or holds a blank, a TAB or a quote; every quote escaped by a backslash, and
// the backslashes before a quote, the closing one included, doubled. Other backslashes stand for
// themselves.
void putWord(LineWriter& line, const char* word) {
  const bool quoted = needsQuotes(word);
  if (quoted)
    line.put('"');
  for (const char* p = word;; ++p) {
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
