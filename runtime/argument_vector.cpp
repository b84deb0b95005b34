// The words of the command line, built once at start-up on the run-time heap. The first word is
// the executable's full path. Nothing in the calculator reads them.
#include "platform/platform.h"
#include "runtime/memory_manager.h"

std::int32_t argumentCount = 0;
char** argumentVector = nullptr;

namespace {

bool isBlank(char ch) {
  return ch == ' ' || ch == '\t';
}

// Splits at blanks outside double quotes; the quotes themselves are dropped. Returns the number
// of words and, when `words` is given, stores each one there as a NUL-ended copy.
std::int32_t splitWords(const char* line, char** words) {
  std::int32_t count = 0;
  const char* p = line;
  while (true) {
    while (isBlank(*p))
      ++p;
    if (*p == '\0')
      return count;
    const char* start = p;
    bool quoted = false;
    std::int32_t length = 0;
    for (; *p != '\0' && (quoted || !isBlank(*p)); ++p) {
      if (*p == '"')
        quoted = !quoted;
      else
        ++length;
    }
    if (words != nullptr) {
      char* word = static_cast<char*>(allocateMemory(length + 1));
      std::int32_t n = 0;
      for (const char* q = start; q != p; ++q)
        if (*q != '"')
          word[n++] = *q;
      word[n] = '\0';
      words[count] = word;
    }
    ++count;
  }
}

}  // namespace

void buildArgumentVector() {
  const char* line = GetCommandLineA();
  argumentCount = splitWords(line, nullptr);
  argumentVector = static_cast<char**>(allocateMemory((argumentCount + 1) * sizeof(char*)));
  splitWords(line, argumentVector);
  argumentVector[argumentCount] = nullptr;

  char path[1024];
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  if (argumentCount > 0 && length > 0) {
    char* copy = static_cast<char*>(allocateMemory(static_cast<std::int32_t>(length) + 1));
    for (DWORD i = 0; i <= length; ++i)
      copy[i] = path[i];
    argumentVector[0] = copy;
  }
}
