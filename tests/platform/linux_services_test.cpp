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

#include "platform/command_line.h"
#include "platform/frame_record.h"
#include "platform/linux/guarded_stack.h"
#include "platform/linux/module_file_name.h"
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

// Records a process start by `startPath`, or without a start path when it is null. The words
// stay until the next start: the platform keeps pointing at the path.
void recordStart(const char* startPath) {
  static std::vector<std::string> words;
  words = startPath != nullptr ? std::vector<std::string>{startPath} : std::vector<std::string>{};
  test_kit::ArgumentList arguments(words);
  recordStartPath(arguments.count(), arguments.pointers());
}

// GetModuleFileNameA in a room of `size` bytes; its result must be the length of what it wrote.
std::string moduleFileName(DWORD size = 4096) {
  std::vector<char> buffer(size + 1, 'z');
  const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), size);
  EXPECT_EQ(length, std::string(buffer.data()).size());
  return buffer.data();
}

std::string workingDirectory() {
  char path[4096];
  return getcwd(path, sizeof path) != nullptr ? path : "";
}

// An absolute path stands as it was given; a relative one is made absolute against the working
// directory, without the "./" at its start.
TEST(ProcessServices, TheModuleFileNameIsThePathTheProcessWasStartedBy) {
  const std::string here = workingDirectory();
  ASSERT_GT(here.size(), 1u);
  const struct {
    const char* startPath;
    std::string name;
  } cases[] = {
      {"/opt/app/triangle", "/opt/app/triangle"},
      {"triangle", here + "/triangle"},
      {"./triangle", here + "/triangle"},
      {"././bin/triangle", here + "/bin/triangle"},
      {".hidden/triangle", here + "/.hidden/triangle"},
      {"../app/triangle", here + "/../app/triangle"},
  };
  for (const auto& c : cases) {
    recordStart(c.startPath);
    EXPECT_EQ(moduleFileName(), c.name) << c.startPath;
  }
  ASSERT_EQ(chdir("/"), 0);
  recordStart("./triangle");
  EXPECT_EQ(moduleFileName(), "/triangle");
  ASSERT_EQ(chdir(here.c_str()), 0);
}

// The name is cut to the room given, less one byte for the NUL. Without the start path, or when
// the working directory does not fit, there is no name.
TEST(ProcessServices, TheModuleFileNameIsCutToTheRoomGiven) {
  const std::string here = workingDirectory();
  const auto hereLength = static_cast<DWORD>(here.size());
  recordStart("/opt/app/triangle");
  EXPECT_EQ(moduleFileName(5), "/opt");
  recordStart("triangle");
  EXPECT_EQ(moduleFileName(hereLength + 3), here + "/t");
  EXPECT_EQ(moduleFileName(hereLength + 1), here);
  EXPECT_EQ(moduleFileName(hereLength), "");
  for (const char* startPath :
       {"/opt/app/triangle", "triangle", static_cast<const char*>(nullptr)}) {
    recordStart(startPath);
    EXPECT_EQ(moduleFileName(1), "");
    char untouched = 'z';
    EXPECT_EQ(GetModuleFileNameA(nullptr, &untouched, 0), 0u);
    EXPECT_EQ(untouched, 'z');
  }
  EXPECT_EQ(moduleFileName(), "");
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

// The program's entry runs on the reserve, in the image below 2 GiB, near its top: the reserve's
// lowest address, a whole reserve below the top, is the guard's, and that page the hard limit.
[[noreturn]] void checkWhereTheEntryRuns() {
  const auto frame = frameOfPointer(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
  const std::uintptr_t top = (frame | (test_kit::PageSize - 1)) + 1;
  const std::uintptr_t low = top - StackReserveSize;
  const bool onTheReserve = top <= test_kit::TwoGiB && isStackGuardAddress(low) &&
                            isStackLimitAddress(low) && !isStackGuardAddress(low - 1) &&
                            !isStackGuardAddress(frame);
  _exit(onTheReserve ? 0 : 1);
}

void startOnTheGuardedStack() {
  runOnGuardedStack(checkWhereTheEntryRuns);
}

TEST(GuardedStack, TheEntryRunsOnTheReserveBelow2GiBAboveItsGuard) {
  EXPECT_EQ(test_kit::runInChild(startOnTheGuardedStack).exitCode, 0);
}

}  // namespace
