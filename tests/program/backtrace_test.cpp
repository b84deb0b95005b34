// The backtrace walk over frame records laid out by hand, against the recording console.
#include <gtest/gtest.h>

#include <string>

#include "convert/integer_text.h"
#include "program/program.h"
#include "support/fixed_pages.h"
#include "support/recording_console.h"
#include "textio/textio.h"

namespace {

HANDLE const Output = reinterpret_cast<HANDLE>(1);

FrameAddress frameOf(const FrameRecord* record) {
  return reinterpret_cast<FrameAddress>(record);
}

// What a record's savedFrame holds for the frame of `record`: the frame pointer of its routine.
std::uintptr_t framePointerOf(const FrameRecord* record) {
  return frameOf(record) - FrameRecordOffset;
}

// Links `length` records at rising addresses into a chain, each pointing to the next, the last
// to 0.
void linkFrames(FrameRecord* records, int length) {
  for (int i = 0; i < length; ++i) {
    records[i].returnAddress = 0x1000 + i;
    records[i].savedFrame = i + 1 < length ? framePointerOf(&records[i + 1]) : 0;
  }
}

struct FrameChain {
  explicit FrameChain(int length) : records(length) { linkFrames(records.data(), length); }
  FrameAddress innermost() const { return frameOf(&records[0]); }
  std::vector<FrameRecord> records;
};

int linesWritten(DWORD fileType, FrameAddress innermost) {
  recording::Script script;
  script.fileType = fileType;
  recording::reset(script);
  ioStatus = 0;
  TextStream stream;
  bindStream(stream, ModeOutput, Output);
  writeBacktrace(stream, innermost);
  const std::string text = recording::writtenTo(Output);
  int lines = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
    ++lines;
  return lines;
}

TEST(Backtrace, ACharacterDeviceShowsNineFramesAnythingElse257) {
  const FrameChain chain(300);
  EXPECT_EQ(linesWritten(FILE_TYPE_CHAR, chain.innermost()), 9);
  EXPECT_EQ(linesWritten(FILE_TYPE_PIPE, chain.innermost()), 257);
  EXPECT_EQ(linesWritten(FILE_TYPE_DISK, chain.innermost()), 257);
}

TEST(Backtrace, TheWalkEndsAtTheOutermostFrame) {
  EXPECT_EQ(linesWritten(FILE_TYPE_CHAR, FrameChain(3).innermost()), 3);
  EXPECT_EQ(linesWritten(FILE_TYPE_PIPE, FrameChain(1).innermost()), 1);
}

TEST(Backtrace, AFrameWithoutReturnAddressCountsButWritesNoLine) {
  FrameChain chain(20);
  chain.records[2].returnAddress = 0;
  EXPECT_EQ(linesWritten(FILE_TYPE_CHAR, chain.innermost()), 8);
  EXPECT_EQ(linesWritten(FILE_TYPE_PIPE, chain.innermost()), 19);
}

TEST(Backtrace, AFrameBelowThePreviousOneEndsTheWalk) {
  FrameChain chain(10);
  chain.records[4].savedFrame = framePointerOf(&chain.records[1]);
  EXPECT_EQ(linesWritten(FILE_TYPE_PIPE, chain.innermost()), 5);
}

TEST(Backtrace, EachLineIsTheAddressInEightHexDigits) {
  FrameChain chain(2);
  chain.records[0].returnAddress = 0x0804ABCD;
  chain.records[1].returnAddress = 0xFFFFFFFF;
  linesWritten(FILE_TYPE_PIPE, chain.innermost());
  EXPECT_EQ(recording::writtenTo(Output), "  0x0804ABCD\r\n  0xFFFFFFFF\r\n");
  EXPECT_EQ(toHexText(0x2A, 4).view(), "002A");
  EXPECT_EQ(toHexText(0x12345678, 2).view(), "78");
}

// Frame addresses are compared as signed numbers: a stack below 2 GiB is walked to its end, and
// a frame at or above the line ends the walk as a frame below the previous one does.
using test_kit::PageSize;
using test_kit::TwoGiB;

TEST(Backtrace, FramesJustBelow2GiBAreWalkedToTheOutermost) {
  if (test_kit::TwoGiBLineTaken)
    GTEST_SKIP() << test_kit::TwoGiBLineTaken;
  const test_kit::FixedPages page(TwoGiB - PageSize, PageSize);
  ASSERT_TRUE(page.ready());
  constexpr int Length = 5;
  FrameRecord* const records = reinterpret_cast<FrameRecord*>(TwoGiB) - Length;
  linkFrames(records, Length);
  EXPECT_EQ(linesWritten(FILE_TYPE_PIPE, frameOf(records)), Length);
  EXPECT_EQ(recording::writtenTo(Output),
            "  0x00001000\r\n  0x00001001\r\n  0x00001002\r\n  0x00001003\r\n  0x00001004\r\n");
}

TEST(Backtrace, AFrameAtOrAbove2GiBEndsTheWalk) {
  if (test_kit::TwoGiBLineTaken)
    GTEST_SKIP() << test_kit::TwoGiBLineTaken;
  const test_kit::FixedPages pages(TwoGiB - PageSize, 2 * PageSize);
  ASSERT_TRUE(pages.ready());
  // Three records below the line and three above it, in one chain.
  FrameRecord* const records = reinterpret_cast<FrameRecord*>(TwoGiB) - 3;
  linkFrames(records, 6);
  EXPECT_EQ(linesWritten(FILE_TYPE_PIPE, frameOf(records)), 3);
  EXPECT_EQ(linesWritten(FILE_TYPE_PIPE, frameOf(records + 3)), 0);
}

}  // namespace
