// The Linux layer's kernel services on real descriptors: what each call returns, and the code
// that GetLastError reports for the kernel's error numbers.
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/linux/guarded_stack.h"
#include "platform/linux/process.h"
#include "platform/platform.h"
#include "support/argument_list.h"
#include "support/child_process.h"
#include "support/fixed_pages.h"

namespace {

HANDLE handleOf(int descriptor) {
  return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(descriptor));
}

struct Pipe {
  Pipe() { EXPECT_EQ(pipe(ends), 0); }
  ~Pipe() {
    closeReader();
    closeWriter();
  }
  void closeReader() {
    if (ends[0] >= 0)
      close(ends[0]);
    ends[0] = -1;
  }
  void closeWriter() {
    if (ends[1] >= 0)
      close(ends[1]);
    ends[1] = -1;
  }
  HANDLE reader() const { return handleOf(ends[0]); }
  HANDLE writer() const { return handleOf(ends[1]); }
  int ends[2];
};

// A transfer that must fail on `handle` with the code that GetLastError then reports.
struct FailedTransfer {
  const char* what;
  HANDLE handle;
  DWORD code;
};

// A failed transfer moves nothing and leaves its code.
void expectFailure(BOOL result, DWORD count, const FailedTransfer& c) {
  EXPECT_EQ(result, FALSE) << c.what;
  EXPECT_EQ(count, 0u) << c.what;
  EXPECT_EQ(GetLastError(), c.code) << c.what;
}

// A descriptor number that is open for nothing.
HANDLE closedHandle() {
  const int descriptor = dup(0);
  close(descriptor);
  return handleOf(descriptor);
}

TEST(ConsoleServices, StandardHandlesAreTheFirstThreeDescriptors) {
  EXPECT_EQ(GetStdHandle(STD_INPUT_HANDLE), handleOf(0));
  EXPECT_EQ(GetStdHandle(STD_OUTPUT_HANDLE), handleOf(1));
  EXPECT_EQ(GetStdHandle(STD_ERROR_HANDLE), handleOf(2));
  EXPECT_EQ(GetStdHandle(7), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(ConsoleServices, ReadFileGivesWhatOneReadDeliversAndZeroAtTheEnd) {
  Pipe pipe;
  ASSERT_EQ(write(pipe.ends[1], "abcdef", 6), 6);
  char buffer[4];
  DWORD count = 99;
  EXPECT_EQ(ReadFile(pipe.reader(), buffer, sizeof buffer, &count, nullptr), TRUE);
  EXPECT_EQ(std::string(buffer, count), "abcd");
  pipe.closeWriter();
  EXPECT_EQ(ReadFile(pipe.reader(), buffer, sizeof buffer, &count, nullptr), TRUE);
  EXPECT_EQ(std::string(buffer, count), "ef");
  EXPECT_EQ(ReadFile(pipe.reader(), buffer, sizeof buffer, &count, nullptr), TRUE);
  EXPECT_EQ(count, 0u);
}

TEST(ConsoleServices, AFailedReadReportsTheKernelsErrorAsACode) {
  Pipe pipe;
  const int folder = open("/", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  const FailedTransfer cases[] = {
      {"closed descriptor", closedHandle(), ERROR_INVALID_HANDLE},
      {"write end of a pipe", pipe.writer(), ERROR_INVALID_HANDLE},
      {"folder", handleOf(folder), ERROR_ACCESS_DENIED},
  };
  for (const FailedTransfer& c : cases) {
    char buffer[8];
    DWORD count = 99;
    const BOOL result = ReadFile(c.handle, buffer, sizeof buffer, &count, nullptr);
    expectFailure(result, count, c);
  }
  close(folder);
}

TEST(ConsoleServices, AFailedWriteReportsTheKernelsErrorAsACode) {
  // A write to a pipe without a reader fails instead of ending the process, as it does in
  // every program that the platform starts.
  signal(SIGPIPE, SIG_IGN);
  Pipe unread;
  unread.closeReader();
  Pipe pipe;
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  const FailedTransfer cases[] = {
      {"closed descriptor", closedHandle(), ERROR_INVALID_HANDLE},
      {"read end of a pipe", pipe.reader(), ERROR_INVALID_HANDLE},
      {"pipe without a reader", unread.writer(), ERROR_BROKEN_PIPE},
      {"full device", handleOf(full), ERROR_DISK_FULL},
  };
  for (const FailedTransfer& c : cases) {
    DWORD count = 99;
    const BOOL result = WriteFile(c.handle, "abc", 3, &count, nullptr);
    expectFailure(result, count, c);
  }
  close(full);
}

// A pipe of one page that nobody reads takes one page of a longer write; the write goes on, and
// the next call fails: the count says how much reached the pipe.
TEST(ConsoleServices, AWriteCutShortGoesOnAndCountsWhatWasWritten) {
  Pipe pipe;
  const int page = static_cast<int>(sysconf(_SC_PAGESIZE));
  ASSERT_EQ(fcntl(pipe.ends[1], F_SETPIPE_SZ, page), page);
  ASSERT_EQ(fcntl(pipe.ends[1], F_SETFL, O_NONBLOCK), 0);
  const std::vector<char> bytes(3 * page, 'x');
  DWORD count = 0;
  EXPECT_EQ(WriteFile(pipe.writer(), bytes.data(), bytes.size(), &count, nullptr), FALSE);
  EXPECT_EQ(count, static_cast<DWORD>(page));
  EXPECT_EQ(GetLastError(), ERROR_NO_DATA);
}

TEST(ConsoleServices, FileTypesOfDescriptors) {
  Pipe pipe;
  int sockets[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
  const int device = open("/dev/null", O_RDONLY);
  char name[] = "/tmp/file_type_XXXXXX";
  const int file = mkstemp(name);
  ASSERT_GE(device, 0);
  ASSERT_GE(file, 0);
  struct Case {
    const char* what;
    HANDLE handle;
    DWORD type;
  } cases[] = {
      {"pipe", pipe.reader(), FILE_TYPE_PIPE},
      {"socket", handleOf(sockets[0]), FILE_TYPE_PIPE},
      {"character device", handleOf(device), FILE_TYPE_CHAR},
      {"file", handleOf(file), FILE_TYPE_DISK},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetFileType(c.handle), c.type) << c.what;
  EXPECT_EQ(GetFileType(closedHandle()), FILE_TYPE_UNKNOWN);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  close(sockets[0]), close(sockets[1]), close(device), close(file);
  unlink(name);
}

TEST(MemoryServices, BlocksAreZeroedWritableAndTheirOwnHandles) {
  EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 0), nullptr);
  const std::size_t size = 3 * 4096 + 5;
  auto* block = static_cast<unsigned char*>(GlobalAlloc(GMEM_FIXED, size));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalLock(block), block);
  for (std::size_t i = 0; i < size; ++i)
    ASSERT_EQ(block[i], 0) << i;
  block[0] = 1, block[size - 1] = 2;
  EXPECT_EQ(block[0] + block[size - 1], 3);
  // More than the address space has room for: all of it but its last 64 KiB.
  EXPECT_EQ(GlobalAlloc(GMEM_FIXED, std::numeric_limits<SIZE_T>::max() - 0xFFFF), nullptr);
}

TEST(ProcessServices, TheModuleFileNameIsCutToTheRoomGiven) {
  const std::string path = test_kit::ownExecutablePath();
  ASSERT_GT(path.size(), 4u);
  char buffer[4096];
  EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, sizeof buffer), path.size());
  EXPECT_EQ(std::string(buffer), path);
  EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, 5), 4u);
  EXPECT_EQ(std::string(buffer), path.substr(0, 4));
  EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, 1), 0u);
  EXPECT_EQ(std::string(buffer), "");
  buffer[0] = 'z';
  EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, 0), 0u);
  EXPECT_EQ(buffer[0], 'z');
}

std::string commandLineOf(const std::vector<std::string>& words) {
  test_kit::ArgumentList arguments(words);
  recordProcessArguments(arguments.count(), arguments.pointers());
  return GetCommandLineA();
}

// Each word is written so that a Windows program's split gives it back: quoted when it is empty
// or holds a blank, a TAB or a quote; quotes escaped, and the backslashes before a quote doubled.
TEST(ProcessServices, TheCommandLineQuotesAndEscapesEachArgument) {
  struct Case {
    std::vector<std::string> words;
    std::string line;
  } cases[] = {
      {{}, ""},
      {{"/bin/program"}, "/bin/program"},
      {{"program", "one", "two words", "", "tab\there", "last"},
       "program one \"two words\" \"\" \"tab\there\" last"},
      {{" "}, R"(" ")"},
      {{"a\"b", "say \"hi\"", "x"}, R"("a\"b" "say \"hi\"" x)"},
      {{R"(a\b)", R"(a\)", R"(a b\)", R"(a\"b)", R"(\\")"}, R"(a\b a\ "a b\\" "a\\\"b" "\\\\\"")"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(commandLineOf(c.words), c.line);
}

// The longest command line has 32767 characters: the words that fit whole, quotes and escapes
// included, are written, and the first that does not is left out with all that follow it.
TEST(ProcessServices, ALongCommandLineKeepsTheWordsThatFitWhole) {
  const std::string longWord(40000, 'x');
  EXPECT_EQ(commandLineOf({longWord}), "");
  EXPECT_EQ(commandLineOf({longWord, "b"}), "");
  EXPECT_EQ(commandLineOf({"a", longWord, "b"}), "a");
  // "a " and the quoted word: the closing quote is the 32767th character, or one too many.
  const std::string fits(32762, 'x');
  EXPECT_EQ(commandLineOf({"a", fits + " "}), "a \"" + fits + " \"");
  EXPECT_EQ(commandLineOf({"a", fits + "  ", "b"}), "a");
  // An escaped quote takes two characters.
  EXPECT_EQ(commandLineOf({"a", fits + "\""}), "a");
}

// Where the program's entry runs, as the exit code of the child that starts it.
enum StackPlace { OnTheReserve = 1, OnTheProcessStack = 2, Elsewhere = 3 };

std::uintptr_t processStackMark;  // a frame address on the stack the child started with

bool lies(std::uintptr_t address, std::uintptr_t low, std::uintptr_t high) {
  return address >= low && address < high;
}

[[noreturn]] void reportWhereTheEntryRuns() {
  const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  const bool guarded = isStackGuardAddress(StackReserveBase);
  if (guarded && lies(frame, StackReserveBase, StackReserveBase + StackReserveSize))
    _exit(OnTheReserve);
  if (!guarded && lies(frame, processStackMark - test_kit::PageSize, processStackMark))
    _exit(OnTheProcessStack);
  _exit(Elsewhere);
}

void startOnTheGuardedStack() {
  processStackMark = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  runOnGuardedStack(reportWhereTheEntryRuns);
}

// One page of the reserve's place taken is enough to keep the reserve from it, and the reserve
// is put nowhere else.
void startWithTheReservesPlaceTaken() {
  const test_kit::FixedPages taken(StackReserveBase + StackReserveSize - test_kit::PageSize,
                                   test_kit::PageSize);
  if (!taken.ready())
    _exit(Elsewhere);
  startOnTheGuardedStack();
}

TEST(GuardedStack, TheEntryRunsOnTheReserveAtItsPlaceOrElseOnTheProcessStack) {
  EXPECT_EQ(test_kit::runInChild(startOnTheGuardedStack).exitCode, OnTheReserve);
  EXPECT_EQ(test_kit::runInChild(startWithTheReservesPlaceTaken).exitCode, OnTheProcessStack);
}

}  // namespace
