// Text streams against the recording console: the bytes that reach a handle, and how many
// ReadFile and WriteFile calls carry them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/recording_console.h"
#include "textio/textio.h"

namespace {

// The tests drive a stream whose 256-byte buffer stands between the text calls and the handle, and
// check when bytes cross from one to the other. Output gathers in the buffer until a line end or
// an overflow drains it; input is fetched a block at a time once the buffer is used up. The
// recorder, ioStatus and osErrorCode are shared by all streams, so they are reset before each
// test. An error shows as a code in ioStatus, and while one is pending the later operations do
// nothing.
HANDLE const Output = reinterpret_cast<HANDLE>(1);
HANDLE const Input = reinterpret_cast<HANDLE>(0);

// Before each test out is bound and in is not: a test that reads has to call bindInput first.
class TextStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    recording::reset();
    ioStatus = 0;
    osErrorCode = 0;
    bindStream(out, ModeOutput, Output);
  }

  // Resetting the recorder also forgets the calls made so far, so counts start again from here.
  // ioStatus is left alone: a code pending from an earlier step would still stop the next read.
  void bindInput(const recording::Script& script) {
    recording::reset(script);
    bindStream(in, ModeInput, Input);
  }

  std::string unread() const {
    return std::string(in.buffer + in.bufferPos, in.buffer + in.bufferEnd);
  }

  TextStream out;
  TextStream in;
};

// The counts are the sizes asked of WriteFile, not the bytes that got through, so a failed drain
// of a full buffer still shows as 256.
std::vector<DWORD> writeCounts() {
  std::vector<DWORD> counts;
  for (const recording::Call& call : recording::writes())
    counts.push_back(call.count);
  return counts;
}

TEST_F(TextStreamTest, WidthPadsOnTheLeftAndNeverCuts) {
  struct Case {
    std::int32_t width;
    const char* text;
    const char* line;
  } cases[] = {
      {0, "abc", "abc"},  {3, "abc", "abc"},         {2, "abc", "abc"},
      {-5, "abc", "abc"}, {10, "abc", "       abc"}, {1, "", " "},
  };
  for (const Case& c : cases) {
    // A fresh recorder and an empty buffer for each case; otherwise writtenTo would return the
    // lines of the earlier cases too.
    SetUp();
    writeText(c.width, out, countedText(c.text));
    writeLineEnd(out);
    EXPECT_EQ(recording::writtenTo(Output), std::string(c.line) + "\r\n") << "width " << c.width;
  }
}

TEST_F(TextStreamTest, ALineReachesTheHandleWholeAtItsLineEnd) {
  writeText(0, out, countedText("Obvod "));
  writeInteger(0, out, 12);
  EXPECT_TRUE(recording::calls().empty());
  writeLineEnd(out);
  // 6 bytes of text, 2 digits and the 2 of the line end go out as one write of 10.
  ASSERT_EQ(recording::writes().size(), 1u);
  EXPECT_EQ(recording::writes()[0].bytes, "Obvod 12\r\n");
  EXPECT_EQ(out.bufferPos, 0);
}

TEST_F(TextStreamTest, AFullBufferDrainsOnlyWhenTheNextByteArrives) {
  // 250 spaces and 6 characters fill the buffer to exactly 256, which alone causes no write. The
  // carriage return is the byte that finds no room: it drains the 256, and the line end then goes
  // out as a write of 2.
  putSpaces(out, 250);
  writeText(0, out, countedText("123456"));
  EXPECT_TRUE(recording::calls().empty());
  EXPECT_EQ(out.bufferPos, 256);
  writeLineEnd(out);
  EXPECT_EQ(writeCounts(), (std::vector<DWORD>{256, 2}));
  EXPECT_EQ(recording::writes()[1].bytes, "\r\n");
}

TEST_F(TextStreamTest, ATextPastTheBufferEndDrainsItAndKeepsTheRest) {
  putSpaces(out, 250);
  // Only 6 of the 10 characters fit after the 250 spaces. They complete the block that is drained,
  // and the other 4 move to the start of the emptied buffer, where they wait for a line end.
  writeText(0, out, countedText("0123456789"));
  EXPECT_EQ(writeCounts(), (std::vector<DWORD>{256}));
  EXPECT_EQ(recording::writes()[0].bytes.substr(250), "012345");
  EXPECT_EQ(out.bufferPos, 4);
  EXPECT_EQ(std::string(out.buffer, 4), "6789");
}

TEST_F(TextStreamTest, AWideFieldDrainsWholeBlocksOfSpaces) {
  // With an empty text the whole width is padding: 600 = 2 * 256 + 88, so two full blocks are
  // written and 88 spaces stay buffered.
  writeText(600, out, countedText(""));
  EXPECT_EQ(writeCounts(), (std::vector<DWORD>{256, 256}));
  EXPECT_EQ(recording::writtenTo(Output), std::string(512, ' '));
  EXPECT_EQ(out.bufferPos, 88);
  EXPECT_EQ(std::string(out.buffer, 88), std::string(88, ' '));
}

TEST_F(TextStreamTest, StreamsSharingAHandleWriteInTheOrderOfTheirLineEnds) {
  TextStream second;
  // Each stream has its own buffer, so text begun earlier on one does not hold back a line
  // finished on the other.
  bindStream(second, ModeOutput, Output);
  writeText(0, out, countedText("first begun"));
  writeText(0, second, countedText("second"));
  writeLineEnd(second);
  writeLineEnd(out);
  EXPECT_EQ(recording::writtenTo(Output), "second\r\nfirst begun\r\n");
}

// Whatever a record held before, preparing it leaves no slot, no buffered byte and no position
// behind.
TEST(PrepareStream, ClearsEveryByteOfARecordThatHeldAnything) {
  TextStream stream;
  // The fill makes every field nonzero beforehand, so a field that prepareStream skipped would
  // fail its check below.
  std::memset(&stream, 0xA5, sizeof stream);
  prepareStream(stream);
  EXPECT_EQ(stream.handle, NoHandle);
  EXPECT_EQ(stream.mode, ModeClosed);
  EXPECT_EQ(stream.bufferSize, 256);
  EXPECT_EQ(stream.bufferPos, 0);
  EXPECT_EQ(stream.bufferEnd, 0);
  EXPECT_EQ(stream.buffer, stream.inlineBuffer);
  EXPECT_EQ(stream.openFn, nullptr);
  EXPECT_EQ(stream.transferFn, nullptr);
  EXPECT_EQ(stream.flushFn, nullptr);
  EXPECT_EQ(stream.closeFn, nullptr);
  EXPECT_EQ(std::string(stream.inlineBuffer, sizeof stream.inlineBuffer),
            std::string(sizeof stream.inlineBuffer, '\0'));
}

TEST_F(TextStreamTest, WrongDirectionAndClosedStreamsSetTheirCodes) {
  TextStream prepared;
  prepareStream(prepared);
  bindInput({});
  // A copy of the open output stream with its mode changed: the codes expected for it follow from
  // the mode.
  TextStream appending = out;
  appending.mode = ModeAppend;
  struct Case {
    const char* what;
    void (*operation)(TextStream&);
    TextStream* stream;
    std::uint16_t code;
  } cases[] = {
      {"writeText on input", [](TextStream& s) { writeText(0, s, countedText("x")); }, &in, 105},
      {"writeLineEnd on input", writeLineEnd, &in, 105},
      {"writeText on prepared", [](TextStream& s) { writeText(0, s, countedText("x")); }, &prepared,
       103},
      {"writeLineEnd on append", writeLineEnd, &appending, 103},
      {"readLineEnd on output", readLineEnd, &out, 104},
      {"readLineEnd on append", readLineEnd, &appending, 104},
      {"readLineEnd on prepared", readLineEnd, &prepared, 103},
  };
  for (const Case& c : cases) {
    // Without this the code of one case would stay pending, and the next operation would return
    // without setting its own.
    ioStatus = 0;
    c.operation(*c.stream);
    EXPECT_EQ(ioStatus, c.code) << c.what;
  }
  EXPECT_TRUE(recording::calls().empty());
}

TEST_F(TextStreamTest, APendingCodeMakesEveryOperationDoNothing) {
  bindInput({{"abc\n"}});
  writeText(0, out, countedText("kept"));
  // The code is set after "kept" is buffered, so those 4 bytes must survive: the line end neither
  // adds its 2 bytes nor drains the buffer, and the read fetches nothing.
  ioStatus = 7;
  writeText(0, out, countedText("more"));
  writeInteger(5, out, 42);
  writeLineEnd(out);
  readLineEnd(in);
  EXPECT_EQ(ioStatus, 7);
  EXPECT_EQ(out.bufferPos, 4);
  EXPECT_TRUE(recording::calls().empty());
}

TEST_F(TextStreamTest, AFailedWriteGives101AndDropsTheBuffer) {
  recording::Script failing;
  // The Windows error does not show through: a failed write gives 101 whatever its cause, while a
  // failed read maps the error to a code. The buffer is emptied even so, and the line is not kept
  // for another attempt.
  failing.writeError = ERROR_BROKEN_PIPE;
  failing.bytesBeforeFailure = 3;
  recording::reset(failing);
  writeText(0, out, countedText("lost line"));
  writeLineEnd(out);
  EXPECT_EQ(ioStatus, 101);
  EXPECT_EQ(out.bufferPos, 0);
  EXPECT_EQ(osErrorCode, 0);
}

TEST_F(TextStreamTest, AWriteUnderWayFinishesAfterAFailedDrain) {
  recording::Script failing;
  failing.writeError = ERROR_DISK_FULL;
  recording::reset(failing);
  // The first drain fails and sets 101, yet the padding goes on: a second block is tried and 88
  // spaces remain, as in a write that succeeds. A pending code stops an operation at its start,
  // not halfway.
  writeText(600, out, countedText(""));
  EXPECT_EQ(ioStatus, 101);
  EXPECT_EQ(writeCounts(), (std::vector<DWORD>{256, 256}));
  EXPECT_EQ(out.bufferPos, 88);
}

// A carriage return and the line feed after it count as one end, so of two empty lines the second
// stays unread. Input that stops without a line end is consumed whole and is no error.
TEST_F(TextStreamTest, ReadLineEndConsumesOneLineWhateverItsEnd) {
  struct Case {
    const char* input;
    const char* rest;
  } cases[] = {
      {"abc\r\ndef", "def"}, {"abc\ndef", "def"}, {"abc\rdef", "def"},
      {"\r\n\r\n", "\r\n"},  {"no end", ""},
  };
  for (const Case& c : cases) {
    bindInput({{c.input}});
    readLineEnd(in);
    EXPECT_EQ(unread(), c.rest) << c.input;
    EXPECT_EQ(ioStatus, 0);
  }
}

TEST_F(TextStreamTest, ACarriageReturnEndingABlockWaitsForTheNextBlock) {
  // The carriage return is byte 256, the last of its block, so whether a line feed belongs to it
  // is known only after another fetch. That line feed is consumed with it; in the second half of
  // the test the next block begins with "def", which must stay unread.
  bindInput({{std::string(255, 'x') + "\r", "\ndef"}});
  readLineEnd(in);
  EXPECT_EQ(unread(), "def");
  ASSERT_EQ(recording::calls().size(), 2u);
  EXPECT_EQ(recording::calls()[0].count, 256u);
  EXPECT_EQ(recording::calls()[1].count, 256u);

  bindInput({{std::string(255, 'x') + "\r", "def"}});
  readLineEnd(in);
  EXPECT_EQ(unread(), "def");
}

TEST_F(TextStreamTest, InputIsFetchedOnlyWhenTheBufferIsExhausted) {
  bindInput({{"one\ntwo\n", "three\n"}});
  readLineEnd(in);
  readLineEnd(in);
  // Both lines came in the first block. Consuming the second uses up the buffer but does not
  // refill it: the fetch waits for the next read, so a console is not asked for input early.
  EXPECT_EQ(recording::calls().size(), 1u);
  readLineEnd(in);
  EXPECT_EQ(recording::calls().size(), 2u);
  readLineEnd(in);  // the end of input
  EXPECT_EQ(recording::calls().size(), 3u);
  EXPECT_EQ(ioStatus, 0);
}

TEST_F(TextStreamTest, AFailedReadLeavesTheMappedCodeAndAnExhaustedStream) {
  recording::Script failing;
  failing.readError = 25;
  bindInput(failing);
  readLineEnd(in);
  EXPECT_EQ(ioStatus, 156);
  // The test asks only that no byte is left to read, not where the two positions stand.
  EXPECT_GE(in.bufferPos, in.bufferEnd);
  EXPECT_EQ(osErrorCode, 0);
}

// A pipe whose writer has closed fails every further read with ERROR_BROKEN_PIPE (109): the
// final wait of a piped run meets it.
TEST_F(TextStreamTest, AReadOfAPipeWithoutWriterIsTheEndOfInput) {
  recording::Script closedPipe;
  closedPipe.reads = {"3 4 5\n"};
  closedPipe.readError = 109;
  bindInput(closedPipe);
  readLineEnd(in);
  readLineEnd(in);
  // The first call delivers the line, the second meets the error. Unlike error 25 above, it leaves
  // no code behind.
  EXPECT_EQ(recording::calls().size(), 2u);
  EXPECT_EQ(ioStatus, 0);
  EXPECT_EQ(osErrorCode, 0);
  EXPECT_GE(in.bufferPos, in.bufferEnd);
}

TEST(OsErrorMapping, KernelCodesBecomeIoCodes) {
  // 19, 25 and 31 become the code plus 131, 32 becomes 5, and the others pass unchanged. ioStatus
  // has 16 bits, so 70000 keeps its low half: 70000 - 65536 = 4464.
  const std::pair<std::int32_t, std::uint16_t> cases[] = {
      {25, 156},  {19, 150}, {31, 162}, {32, 5},       {6, 6},
      {109, 109}, {18, 18},  {33, 33},  {70000, 4464},
  };
  for (const auto& [code, status] : cases) {
    osErrorCode = code;
    ioStatus = 0;
    osErrorToIoStatus();
    EXPECT_EQ(ioStatus, status) << code;
    // The mapping also clears the system code, so one error is not reported twice.
    EXPECT_EQ(osErrorCode, 0);
  }
}

TEST_F(TextStreamTest, WriteIntegerAlignsInItsWidth) {
  // The sign counts toward the width: "-42" takes three places and two spaces fill the rest.
  writeInteger(5, out, -42);
  writeLineEnd(out);
  EXPECT_EQ(recording::writtenTo(Output), "  -42\r\n");
}

}  // namespace
