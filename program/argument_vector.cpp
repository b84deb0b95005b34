// The words of the command line, built once at start-up on the run-time heap. The first word is
// the executable's full path. Nothing in the calculator reads them.
//
// A line is split as Windows programs split theirs:
// - blanks and TABs outside quotes separate words, and any number of them stand for one;
// - a quote turns quoting on or off and is dropped; inside quotes, blanks and TABs belong to the
//   word, so "" is an empty word and "a b" one word;
// - inside quotes, two quotes in a row give one literal quote, and the word stays quoted:
//   "say ""hi""" is the word say "hi";
// - a backslash stands for itself unless a run of them ends at a quote: then 2n backslashes give
//   n and the quote works as above, 2n + 1 give n and a literal quote. So c\\"d is c\d and
//   c\\\"d is c\"d, while a\\b and a trailing c\ keep every backslash.
// Every word, the first one included, follows the same rules.
#include "program/argument_vector.h"

#include "convert/counted_string.h"
#include "platform/memory_routines.h"
#include "platform/platform.h"
#include "program/memory_manager.h"

std::int32_t argumentCount = 0;
char** argumentVector = nullptr;

namespace {

// Copies the word that starts at `p` to `out` by the rules above and ends it with NUL. Returns
// where the word ends: at the blank or TAB after it, or at `end`.
//
// All but the quotes is copied in runs: a character and all that follow it above the quote,
// which is all a path holds, backslashes included. A run stops at every character that the rules
// are about but the backslash, so the backslashes right before a quote are the last characters of
// the run that the quote stops: the copy keeps half of them, and an odd one makes the quote
// literal.
const char* readWord(const char* p, const char* end, char*& out) {
  bool quoted = false;
  while (p < end && (quoted || !isBlank(*p))) {
    if (*p == '"') {
      if (quoted && p + 1 < end && p[1] == '"') {
        *out++ = '"';
        p += 2;
      } else {
        quoted = !quoted;
        ++p;
      }
      continue;
    }
    // The line is a NUL-ended text, so the run ends within it, and a line cut short ends at the
    // cut.
    const char* const run = p;
    p = memory_routines::findByteBelow(p + 1, '"' + 1, ~std::size_t{0});
    if (p > end)
      p = end;
    memory_routines::copyBytes(out, run, static_cast<std::size_t>(p - run));
    out += p - run;
    if (p < end && *p == '"') {
      std::ptrdiff_t backslashes = 0;
      while (backslashes < p - run && p[-1 - backslashes] == '\\')
        ++backslashes;
      out -= backslashes - backslashes / 2;
      if (backslashes % 2 == 1)
        *out++ = *p++;  // the escaped quote; after an even run the quote is read next
    }
  }
  *out++ = '\0';
  return p;
}

// Splits the `length` characters of the line into `words`, one after the other, each ended by
// NUL, with the start of each in `starts`; returns the number of words. When the line is `cut`,
// the word that runs into the cut may have lost its end, and is left out. The words never take
// more room than the line with one NUL, and there are at most (length + 1) / 2 of them, since
// every word but the last ends before a blank.
std::int32_t splitWords(const char* line, std::int32_t length, bool cut, char* words,
                        char** starts) {
  const char* const end = line + length;
  const char* p = line;
  char* out = words;
  std::int32_t count = 0;
  while (true) {
    while (p < end && isBlank(*p))
      ++p;
    if (p == end)
      return count;
    char* const word = out;
    p = readWord(p, end, out);
    if (p == end && cut)
      return count;
    starts[count++] = word;
  }
}

}  // namespace

// A line longer than a command line can be (CommandLineRoom bytes with its NUL) gives the words
// that a blank, a TAB or the NUL ends within those bytes, and no more: a word that runs past them
// is left out whole, with everything after it, rather than cut inside a quote or an escape that
// would change how it reads.
void splitCommandLine(const char* line) {
  const auto* nul =
      static_cast<const char*>(memory_routines::findByte(line, '\0', CommandLineRoom));
  const bool cut = nul == nullptr;
  const std::int32_t length = cut ? CommandLineRoom : static_cast<std::int32_t>(nul - line);
  char* words = static_cast<char*>(allocateMemory(length + 1));
  argumentVector = static_cast<char**>(allocateMemory(((length + 1) / 2 + 1) * sizeof(char*)));
  argumentCount = splitWords(line, length, cut, words, argumentVector);
  argumentVector[argumentCount] = nullptr;
}

// The path is written straight into a block of the heap as large as the longest path taken (1024
// bytes): a path needs no room of its own on the stack, nor a copy.
void buildArgumentVector() {
  splitCommandLine(GetCommandLineA());
  constexpr std::int32_t PathRoom = 1024;
  if (argumentCount == 0)
    return;
  char* path = static_cast<char*>(allocateMemory(PathRoom));
  if (GetModuleFileNameA(nullptr, path, PathRoom) > 0)
    argumentVector[0] = path;
}
