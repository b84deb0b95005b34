// The words of the command line, built once at start-up on the run-time heap. The first word is
// the executable's full path. Nothing in the calculator reads them.
#include <cstring>

#include "platform/platform.h"
#include "runtime/memory_manager.h"

std::int32_t argumentCount = 0;
char** argumentVector = nullptr;

namespace {

// The longest command line the platform gives, with its NUL.
constexpr std::size_t CommandLineRoom = 32768;

bool isBlank(char ch) {
  return ch == ' ' || ch == '\t';
}

// Splits the line at blanks outside double quotes, in one pass: the words go one after the
// other into `words`, each ended by NUL, the quotes dropped. Returns the number of words and
// sets `end` past the last NUL. The words never take more room than the line with its NUL.
std::int32_t splitWords(const char* line, char* words, char*& end) {
  std::int32_t count = 0;
  const char* p = line;
  char* out = words;
  while (true) {
    while (isBlank(*p))
      ++p;
    if (*p == '\0')
      break;
    bool quoted = false;
    for (;; ++p) {
      // Every character above the quote is part of the word: one test for nearly all of them,
      // and a run of them is copied under one index into the line and the words.
      std::size_t run = 0;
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
  end = out;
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
  const auto* lineEnd = static_cast<const char*>(std::memchr(line, '\0', CommandLineRoom));
  const auto length = static_cast<std::int32_t>(lineEnd - line);
  char* words = static_cast<char*>(allocateMemory(length + 1));
  char* wordsEnd;
  argumentCount = splitWords(line, words, wordsEnd);

  argumentVector = static_cast<char**>(allocateMemory((argumentCount + 1) * sizeof(char*)));
  char* word = words;
  for (std::int32_t i = 0; i < argumentCount; ++i) {
    argumentVector[i] = word;
    word =
        static_cast<char*>(std::memchr(word, '\0', static_cast<std::size_t>(wordsEnd - word))) + 1;
  }
  argumentVector[argumentCount] = nullptr;

  char path[1024];
  const DWORD pathLength = GetModuleFileNameA(nullptr, path, sizeof path);
  if (argumentCount > 0 && pathLength > 0)
    argumentVector[0] = copyOf(path, static_cast<std::int32_t>(pathLength));
}
