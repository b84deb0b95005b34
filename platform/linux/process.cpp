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

// The length of a NUL-ended text, found by one string instruction.
std::size_t lengthOf(const char* text) {
  const char* end = text;
  std::size_t room = ~std::size_t{0};
  asm("repne scasb" : "+D"(end), "+c"(room) : "a"(0) : "memory", "cc");
  return static_cast<std::size_t>(end - text) - 1;
}

bool needsQuotes(const char* word, std::size_t length) {
  return length == 0 || memory_routines::findByte(word, ' ', length) != nullptr ||
         memory_routines::findByte(word, '\t', length) != nullptr;
}

// The arguments joined by blanks, each one with a blank or TAB in quotes, as one text of at
// most CommandLineRoom - 1 characters.
void joinArguments() {
  int out = 0;
  const int limit = CommandLineRoom - 1;
  for (int i = 0; i < argumentCount && out < limit; ++i) {
    const char* word = arguments[i];
    const std::size_t length = lengthOf(word);
    const bool quoted = needsQuotes(word, length);
    if (i > 0)
      commandLine[out++] = ' ';
    if (quoted && out < limit)
      commandLine[out++] = '"';
    const int copied =
        length < static_cast<std::size_t>(limit - out) ? static_cast<int>(length) : limit - out;
    __builtin_memcpy(commandLine + out, word, static_cast<std::size_t>(copied));
    out += copied;
    if (quoted && out < limit)
      commandLine[out++] = '"';
  }
  commandLine[out] = '\0';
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
