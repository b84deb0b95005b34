// The backtrace walk over frame records laid out by hand, against the recording console.
#include <gtest/gtest.h>

#include <string>

#include "convert/integer_text.h"
#include "program/program.h"
#include "support/recording_console.h"
#include "textio/textio.h"

namespace {

HANDLE const Output = reinterpret_cast<HANDLE>(1);

// A chain of frame records at rising addresses, each pointing to the next, the last to 0.
struct FrameChain {
  explicit FrameChain(int length) : records(length) {
    for (int i = 0; i < length; ++i) {
      records[i].returnAddress = 0x1000 + i;
      records[i].savedFrame = i + 1 < length ? reinterpret_cast<FrameAddress>(&records[i + 1]) : 0;
    }
  }
  FrameAddress innermost() const { return reinterpret_cast<FrameAddress>(&records[0]); }
  std::vector<FrameRecord> records;
};

int linesWritten(DWORD fileType, const FrameChain& chain) {
  recording::Script script;
  script.fileType = fileType;
  recording::reset(script);
  ioStatus = 0;
  TextStream stream;
  bindStream(stream, ModeOutput, Output);
  writeBacktrace(stream, chain.innermost());
  const std::string text = recording::writtenTo(Output);
  int lines = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
    ++lines;
  return lines;
}

TEST(Backtrace, ACharacterDeviceShowsNineFramesAnythingElse257) {
  const FrameChain chain(300);
  EXPECT_EQ(linesWritten(FILE_TYPE_CHAR, chain), 9);
  EXPECT_EQ(linesWritten(FILE_TYPE_PIPE, chain), 257);
  EXPECT_EQ(linesWritten(FILE_TYPE_DISK, chain), 257);
}

TEST(Backtrace, TheWalkEndsAtTheOutermostFrame) {
  EXPECT_EQ(linesWritten(FILE_TYPE_CHAR, FrameChain(3)), 3);
  EXPECT_EQ(linesWritten(FILE_TYPE_PIPE, FrameChain(1)), 1);
}

TEST(Backtrace, AFrameWithoutReturnAddressCountsButWritesNoLine) {
  FrameChain chain(20);
  chain.records[2].returnAddress = 0;
  EXPECT_EQ(linesWritten(FILE_TYPE_CHAR, chain), 8);
  EXPECT_EQ(linesWritten(FILE_TYPE_PIPE, chain), 19);
}

TEST(Backtrace, AFrameBelowThePreviousOneEndsTheWalk) {
  FrameChain chain(10);
  chain.records[4].savedFrame = reinterpret_cast<FrameAddress>(&chain.records[1]);
  EXPECT_EQ(linesWritten(FILE_TYPE_PIPE, chain), 5);
}

TEST(Backtrace, EachLineIsTheAddressInEightHexDigits) {
  FrameChain chain(2);
  chain.records[0].returnAddress = 0x0804ABCD;
  chain.records[1].returnAddress = 0xFFFFFFFF;
  linesWritten(FILE_TYPE_PIPE, chain);
  EXPECT_EQ(recording::writtenTo(Output), "  0x0804ABCD\r\n  0xFFFFFFFF\r\n");
  EXPECT_EQ(toHexText(0x2A, 4).view(), "002A");
  EXPECT_EQ(toHexText(0x12345678, 2).view(), "78");
}

}  // namespace
