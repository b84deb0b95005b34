// The command line of the process: its arguments, joined as a Windows program's split of the
// line gives them back.
#include "platform/command_line.h"

#include <cstddef>

#include "platform/memory_routines.h"
#include "platform/platform.h"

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

// The NUL that ends `word`, or its first blank, TAB or quote: one pass over the runs of the
// characters above the quote, which are all a path holds, stopping only at the few below it.
const char* endOfPlainWord(const char* word) {
  for (const char* p = word;; ++p) {
    p = memory_routines::findByteBelow(p, '"' + 1, ~std::size_t{0});
    if (*p == '\0' || *p == ' ' || *p == '\t' || *p == '"')
      return p;
  }
}

// Writes `word` so that a Windows program's split of the line gives it back exactly. A word that
// is not empty and holds no blank, TAB or quote stands as it is: its backslashes are never
// followed by a quote, so each one stands for itself. Any other word is quoted, every quote in
// it escaped by a backslash, and the backslashes before a quote, the closing one included,
// doubled.
void putWord(LineWriter& line, const char* word) {
  const char* const end = endOfPlainWord(word);
  if (end != word && *end == '\0') {
    line.put(word, static_cast<std::size_t>(end - word));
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
