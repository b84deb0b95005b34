// Process services: the end of the process, its command line and its executable's path.
#include <fcntl.h>
#include <unistd.h>

#include "platform/platform.h"

[[noreturn]] void ExitProcess(UINT exitCode) {
  // The kernel keeps the low 8 bits of the code; nothing is flushed on the way out.
  _exit(static_cast<int>(exitCode));
}

namespace {

// Room for the longest command line the original platform allows.
constexpr int CommandLineSize = 32768;
char commandLine[CommandLineSize];

bool needsQuotes(const char* word, int length) {
  if (length == 0)
    return true;
  for (int i = 0; i < length; ++i)
    if (word[i] == ' ' || word[i] == '\t')
      return true;
  return false;
}

// The arguments joined by blanks, each one with a blank or TAB in quotes, as one text.
void readCommandLine() {
  char raw[CommandLineSize];
  int length = 0;
  const int descriptor = open("/proc/self/cmdline", O_RDONLY);
  if (descriptor >= 0) {
    ssize_t n;
    while (length < CommandLineSize &&
           (n = read(descriptor, raw + length, CommandLineSize - length)) > 0)
      length += static_cast<int>(n);
    close(descriptor);
  }
  int out = 0;
  const int limit = CommandLineSize - 1;
  for (int start = 0; start < length && out < limit;) {
    int end = start;
    while (end < length && raw[end] != '\0')
      ++end;
    const bool quoted = needsQuotes(raw + start, end - start);
    if (out > 0 && out < limit)
      commandLine[out++] = ' ';
    if (quoted && out < limit)
      commandLine[out++] = '"';
    for (int i = start; i < end && out < limit; ++i)
      commandLine[out++] = raw[i];
    if (quoted && out < limit)
      commandLine[out++] = '"';
    start = end + 1;
  }
  commandLine[out] = '\0';
}

}  // namespace

LPSTR GetCommandLineA() {
  static bool read = false;
  if (!read) {
    readCommandLine();
    read = true;
  }
  return commandLine;
}

// Copies the path, cut to size - 1 characters and always ended by NUL; returns its length.
DWORD GetModuleFileNameA(void*, LPSTR path, DWORD size) {
  if (size == 0)
    return 0;
  char target[4096];
  const ssize_t n = readlink("/proc/self/exe", target, sizeof target);
  DWORD length = n > 0 ? static_cast<DWORD>(n) : 0;
  if (length > size - 1)
    length = size - 1;
  for (DWORD i = 0; i < length; ++i)
    path[i] = target[i];
  path[length] = '\0';
  return length;
}
