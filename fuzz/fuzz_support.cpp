#include "fuzz/fuzz_support.h"

#include <sys/mman.h>
#include <unistd.h>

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

GuardedPage::GuardedPage() {
  const long pageSize = sysconf(_SC_PAGESIZE);
  void* pages =
      mmap(nullptr, 2 * pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED || mprotect(static_cast<char*>(pages) + pageSize, pageSize, PROT_NONE))
    fail("setup", "cannot map the guarded page");
  boundary_ = static_cast<unsigned char*>(pages) + pageSize;
}

void* GuardedPage::endingAt(std::size_t size) const {
  return boundary_ - size;
}

CountedString& countedStringWithCapacity(const GuardedPage& page, int capacity) {
  // A counted string has alignment 1, so it may start at any byte.
  return *static_cast<CountedString*>(page.endingAt(1 + static_cast<std::size_t>(capacity)));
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

const char* printable(const char* bytes, std::size_t count) {
  static char text[4 * 1024 + 1];
  std::size_t used = 0;
  for (std::size_t i = 0; i < count && used + 4 < sizeof text; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 32 && byte < 127 && byte != '\\')
      text[used++] = static_cast<char>(byte);
    else
      used += std::snprintf(text + used, sizeof text - used, "\\x%02X", byte);
  }
  text[used] = '\0';
  return text;
}

}  // namespace fuzzing
