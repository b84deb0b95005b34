/*
 * Rebuilds the fuzzer's argument list, hands out one shared guarded page and ends the run through
 * fail(), which also serves a failed mapping.
 */
#include "fuzz/fuzz_support.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace fuzzing {

void addDefaultFlags(int* argc, char*** argv, std::initializer_list<const char*> flags) {
  // Lives as long as the fuzzer, which keeps the pointers.
  static std::vector<char*> arguments;
  // The program name stays first: {prog, -runs=5} with -max_len=18 becomes {prog, -max_len=18,
  // -runs=5}, argc 3.
  arguments.assign(*argv, *argv + 1);
  for (const char* flag : flags)
    arguments.push_back(const_cast<char*>(flag));
  arguments.insert(arguments.end(), *argv + 1, *argv + *argc);
  // Keeps argv[argc] null; argc leaves it out.
  arguments.push_back(nullptr);
  *argc = static_cast<int>(arguments.size()) - 1;
  *argv = arguments.data();
}

const test_kit::GuardedPage& guardedPage() {
  static const test_kit::GuardedPage page;
  // fail() does not return, so callers get only a ready page.
  if (!page.ready())
    fail("setup", "cannot map the guarded page");
  return page;
}

void fail(const char* what, const char* detailFormat, ...) {
  std::fprintf(stderr, "\n*** broken invariant: %s\n", what);
  va_list arguments;
  va_start(arguments, detailFormat);
  std::vfprintf(stderr, detailFormat, arguments);
  va_end(arguments);
  std::fprintf(stderr, "\n");
  // stderr is unbuffered, so the report is out before this.
  std::abort();
}

}  // namespace fuzzing
