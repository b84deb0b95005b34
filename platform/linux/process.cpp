// Process services: the end of the process, its command line and its executable's path.
#include "platform/linux/process_start.h"
#include "platform/linux/system_calls.h"
#include "platform/platform.h"

[[noreturn]] void ExitProcess(UINT exitCode) {
  // The kernel keeps the low 8 bits of the code; nothing is flushed on the way out.
  kernel::exitGroup(static_cast<int>(exitCode));
}

namespace {

// Room for the longest command line the original platform allows.
constexpr int CommandLineSize = 32768;
char commandLine[CommandLineSize];

bool needsQuotes(const char* word) {
  if (*word == '\0')
    return true;
  for (; *word != '\0'; ++word)
    if (*word == ' ' || *word == '\t')
      return true;
  return false;
}

}  // namespace

// The arguments joined by blanks, each one with a blank or TAB in quotes, as one text.
void recordProcessArguments(int count, char** arguments) {
  int out = 0;
  const int limit = CommandLineSize - 1;
  for (int i = 0; i < count && out < limit; ++i) {
    const bool quoted = needsQuotes(arguments[i]);
    if (i > 0)
      commandLine[out++] = ' ';
    if (quoted && out < limit)
      commandLine[out++] = '"';
    for (const char* p = arguments[i]; *p != '\0' && out < limit; ++p)
      commandLine[out++] = *p;
    if (quoted && out < limit)
      commandLine[out++] = '"';
  }
  commandLine[out] = '\0';
}

LPSTR GetCommandLineA() {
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
