#include "fuzz/fuzz_support.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/x87.h"

namespace fuzzing {

namespace {

constexpr std::uint16_t EveryExceptionMasked = 0x003F;
// What the C library loads at start: every exception masked, 64-bit significand, to nearest.
constexpr std::uint16_t StartupControlWord = 0x037F;

}  // namespace

void addDefaultFlags(int* argc, char*** argv, std::initializer_list<const char*> flags) {
  // Lives as long as the fuzzer, which keeps the pointers.
  static std::vector<char*> arguments;
  arguments.assign(*argv, *argv + 1);
  for (const char* flag : flags)
    arguments.push_back(const_cast<char*>(flag));
  arguments.insert(arguments.end(), *argv + 1, *argv + *argc);
  arguments.push_back(nullptr);
  *argc = static_cast<int>(arguments.size()) - 1;
  *argv = arguments.data();
}

static_assert(ProgramControlWord == FpuControlDefault);

MaskedFpu::MaskedFpu() {
  fpuReset(ProgramControlWord | EveryExceptionMasked);
}

MaskedFpu::~MaskedFpu() {
  fpuReset(StartupControlWord);
}

std::uint16_t MaskedFpu::takeFlags() {
  const std::uint16_t flags = fpuStatusWord() & EveryExceptionMasked;
  fpuClearExceptions();
  return flags;
}

sigjmp_buf FpuFaultCatcher::landing;

namespace {
void landAfterFault(int) {
  siglongjmp(FpuFaultCatcher::landing, 1);
}
}  // namespace

FpuFaultCatcher::FpuFaultCatcher() {
  struct sigaction action {};
  action.sa_handler = landAfterFault;
  sigemptyset(&action.sa_mask);
  sigaction(SIGFPE, &action, &previous_);
}

FpuFaultCatcher::~FpuFaultCatcher() {
  fpuReset(StartupControlWord);
  sigaction(SIGFPE, &previous_, nullptr);
}

const test_kit::GuardedPage& guardedPage() {
  static const test_kit::GuardedPage page;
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
  std::abort();
}

}  // namespace fuzzing
