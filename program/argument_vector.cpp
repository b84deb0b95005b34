// The words of the command line, built once at start-up on the run-time heap. The first word is
// the executable's full path. Nothing in the calculator reads them.
#include "program/argument_vector.h"

#include <cstring>

#include "convert/counted_string.h"
#include "platform/memory_routines.h"
#include "platform/platform.h"
#include "program/memory_manager.h"

std::int32_t argumentCount = 0;
char** argumentVector = nullptr;

namespace {

// Splits the line at blanks outside double quotes, in one pass: the words go one after the
// other into `words`, each ended by NUL, the quotes dropped, and the start of each into
// `starts`. Returns the number of words. The words never take more room than the line with its
// NUL, and there are at most (length + 1) / 2 of them, since every word but the last ends
// before a blank.
std::int32_t splitWords(const char* line, const char* lineEnd, char* words, char** starts) {
  std::int32_t count = 0;
  const char* p = line;
  char* out = words;
  while (true) {
    while (isBlank(*p))
      ++p;
    if (*p == '\0')
      break;
    starts[count] = out;
    bool quoted = false;
    for (;; ++p) {
      // Every character above the quote is part of the word: one test for nearly all of them,
      // and a run of them is copied under one index into the line and the words, four at a
      // time while four remain before the line's NUL. Four bytes w hold one at or below the
      // quote exactly when (w - 0x23232323) & ~w & 0x80808080 is not zero: the lowest byte
      // below 0x23 sets its top bit there; a byte from 0x23 to 0x7F sets it only when a borrow
      // reaches it, which starts at a byte below 0x23; and ~w clears it for 0x80 and above.
      std::size_t run = 0;
      const std::ptrdiff_t fours = (lineEnd - p) - 3;  // room left for four bytes before it
      while (static_cast<std::ptrdiff_t>(run) < fours) {
        std::uint32_t four;
        std::memcpy(&four, p + run, sizeof four);
        if (((four - 0x23232323u) & ~four & 0x80808080u) != 0)
          break;
        std::memcpy(out + run, &four, sizeof four);
        run += 4;
      }
      while (static_cast<unsigned char>(p[run]) > '"') {
        out[run] = p[run];
        ++run;
      }
      p += run;
      out += run;
      const auto ch = static_cast<unsigned char>(*p);
      if (ch == '\0' || (!quoted && isBlank(static_cast<char>(ch))))
        break;
      if (ch == '"')
        quoted = !quoted;
      else
        *out++ = static_cast<char>(ch);
    }
    *out++ = '\0';
    ++count;
  }
  return count;
}

char* copyOf(const char* text, std::int32_t length) {
  char* copy = static_cast<char*>(allocateMemory(length + 1));
  std::memcpy(copy, text, static_cast<std::size_t>(length) + 1);
  return copy;
}

}  // namespace

void buildArgumentVector() {
  const char* line = GetCommandLineA();
  const auto* lineEnd =
      static_cast<const char*>(memory_routines::findByte(line, '\0', CommandLineRoom));
  const auto length = static_cast<std::int32_t>(lineEnd - line);
  char* words = static_cast<char*>(allocateMemory(length + 1));
  argumentVector = static_cast<char**>(allocateMemory(((length + 1) / 2 + 1) * sizeof(char*)));
  argumentCount = splitWords(line, lineEnd, words, argumentVector);
  argumentVector[argumentCount] = nullptr;

  char path[1024];
  const DWORD pathLength = GetModuleFileNameA(nullptr, path, sizeof path);
  if (argumentCount > 0 && pathLength > 0)
    argumentVector[0] = copyOf(path, static_cast<std::int32_t>(pathLength));
}
