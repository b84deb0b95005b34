// Reading and writing numbers on text streams, against the recording console.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/real80.h"
#include "support/recording_console.h"
#include "textio/number_io.h"

namespace {

HANDLE const Input = reinterpret_cast<HANDLE>(0);
HANDLE const Output = reinterpret_cast<HANDLE>(1);

class NumberIoTest : public ::testing::Test {
 protected:
  void SetUp() override { feed({}); }

  void feed(const recording::Script& script) {
    recording::reset(script);
    ioStatus = 0;
    osErrorCode = 0;
    bindStream(in, ModeInput, Input);
    bindStream(out, ModeOutput, Output);
  }

  // The calculator's input statement: three numbers, then the rest of the line.
  void readStatement() {
    for (Real80& value : values)
      value = readReal(in);
    readLineEnd(in);
  }

  std::string unread() const {
    return std::string(in.buffer + in.bufferPos, in.buffer + in.bufferEnd);
  }
  int reads() const { return static_cast<int>(recording::calls().size()); }

  TextStream in;
  TextStream out;
  Real80 values[3] = {};
};

TEST_F(NumberIoTest, ThreeNumbersOnOneLine) {
  feed({{"3 4 5\r\nnext"}});
  readStatement();
  EXPECT_EQ(values[0], Real80(3));
  EXPECT_EQ(values[1], Real80(4));
  EXPECT_EQ(values[2], Real80(5));
  EXPECT_EQ(ioStatus, 0);
  EXPECT_EQ(unread(), "next");
}

TEST_F(NumberIoTest, WhiteSpaceIsPassedOverAcrossLinesAndRefills) {
  feed({{"\r\n", "\t  \n", "3\n", "  4\r\n", "5 6 7\n", "typed ahead\n"}});
  readStatement();
  EXPECT_EQ(values[0], Real80(3));
  EXPECT_EQ(values[1], Real80(4));
  EXPECT_EQ(values[2], Real80(5));
  EXPECT_EQ(ioStatus, 0);
  EXPECT_EQ(reads(), 5);  // each line was fetched when the one before it was used up
  EXPECT_EQ(unread(), "");
}

// Whatever the length of the white space and wherever the blocks end, the number after it is
// read, and a block is fetched exactly when the one before it is used up: also when the number
// ends a block, since consuming it refills at once.
TEST_F(NumberIoTest, WhiteSpaceOfAnyLengthAcrossAnyBlocks) {
  const std::string white = "\t\n\r \r\n  \n\n\t";
  for (std::size_t length = 0; length <= white.size(); ++length) {
    for (std::size_t block : {1, 2, 3, 4, 5, 7, 256}) {
      const std::string input = white.substr(0, length) + "7 x";
      recording::Script script;
      for (std::size_t at = 0; at < input.size(); at += block)
        script.reads.push_back(input.substr(at, block));
      feed(script);
      const std::string where =
          std::to_string(length) + " white, blocks of " + std::to_string(block);
      EXPECT_EQ(readReal(in), Real80(7)) << where;
      EXPECT_EQ(ioStatus, 0) << where;
      // The blank after the 7 is current: its block is the last one fetched.
      const std::size_t blocks = (length + 1) / block + 1;
      EXPECT_EQ(reads(), static_cast<int>(blocks)) << where;
      EXPECT_EQ(unread(), input.substr(length + 1, blocks * block - (length + 1))) << where;
    }
  }
}

// Of all 256 byte values only TAB, LF, CR and space are passed over; any other byte is a token.
TEST_F(NumberIoTest, OnlyTabLineFeedCarriageReturnAndSpaceAreWhiteSpace) {
  for (int byte = 0; byte < 256; ++byte) {
    const char ch = static_cast<char>(byte);
    feed({{std::string(1, ch) + " 6\n"}});
    const Real80 value = readReal(in);
    if (ch == '\t' || ch == '\n' || ch == '\r' || ch == ' ') {
      EXPECT_EQ(value, Real80(6)) << byte;
      EXPECT_EQ(unread(), "\n") << byte;
    } else {
      EXPECT_EQ(unread(), " 6\n") << byte;  // the byte alone was the token
    }
  }
}

TEST_F(NumberIoTest, ATokenThatIsNoNumberStopsTheStatementWith106) {
  const char* inputs[] = {"3,5 4 5\n", "abc\n", "x 4 5\n", "3 4 5x\n"};
  for (const char* input : inputs) {
    feed({{input}});
    readStatement();
    EXPECT_EQ(ioStatus, 106) << input;
    if (std::string(input) != "3 4 5x\n") {
      EXPECT_EQ(values[0], Real80(0)) << input;
    }
    EXPECT_EQ(values[2], Real80(0)) << input;
  }
}

TEST_F(NumberIoTest, AfterAFailureTheLaterReadsConsumeNothing) {
  feed({{"3,5 4 5\n"}});
  readStatement();
  EXPECT_EQ(unread(), " 4 5\n");
  EXPECT_EQ(values[1], Real80(0));
}

TEST_F(NumberIoTest, TheEndOfInputBeforeANumberGives106) {
  feed({{"3 4"}});
  readStatement();
  EXPECT_EQ(values[0], Real80(3));
  EXPECT_EQ(values[1], Real80(4));
  EXPECT_EQ(values[2], Real80(0));
  EXPECT_EQ(ioStatus, 106);
}

TEST_F(NumberIoTest, ATokenKeepsAtMost255CharactersAndTheRestIsTheNextNumber) {
  feed({{std::string(254, '0') + "1" + std::string(44, '0') + "2 7\n"}});
  readStatement();
  EXPECT_EQ(values[0], Real80(1));
  EXPECT_EQ(values[1], Real80(2));
  EXPECT_EQ(values[2], Real80(7));
  EXPECT_EQ(ioStatus, 0);
}

// A failed read ends the token before it, which is still read, and its error becomes the code (25
// becomes 156); before any token it leaves no number (106). ERROR_BROKEN_PIPE (109) is the one read
// error that means the end of input: the token before it is read without an error, and the read
// after it finds no number.
TEST_F(NumberIoTest, AReadErrorEndsTheTokenBeforeIt) {
  struct Read {
    Real80 value;
    int status;
  };
  const struct {
    const char* what;
    std::deque<std::string> blocks;
    DWORD readError;
    std::vector<Read> reads;
  } cases[] = {
      {"a failed refill after a token", {"12"}, 25, {{Real80(12), 156}}},
      {"a pipe without writer after a token", {"12"}, 109, {{Real80(12), 0}, {Real80(0), 106}}},
      {"a failed read before a token", {}, 25, {{Real80(0), 106}}},
  };
  for (const auto& c : cases) {
    recording::Script script;
    script.reads = c.blocks;
    script.readError = c.readError;
    feed(script);
    for (const Read& read : c.reads) {
      EXPECT_EQ(readReal(in), read.value) << c.what;
      EXPECT_EQ(ioStatus, read.status) << c.what;
    }
  }
}

TEST_F(NumberIoTest, TheSignIsPartOfTheNumber) {
  feed({{"-3 +4 -0\n"}});
  readStatement();
  EXPECT_EQ(values[0], Real80(-3));
  EXPECT_EQ(values[1], Real80(4));
  EXPECT_TRUE(decodeReal80(values[2]).negative);
}

TEST_F(NumberIoTest, ReadingAStreamNotOpenForInputSetsItsCode) {
  EXPECT_EQ(readReal(out), Real80(0));
  EXPECT_EQ(ioStatus, 104);
  ioStatus = 0;
  TextStream prepared;
  prepareStream(prepared);
  EXPECT_EQ(readReal(prepared), Real80(0));
  EXPECT_EQ(ioStatus, 103);
  EXPECT_EQ(reads(), 0);
}

TEST_F(NumberIoTest, WriteRealWritesTheTextInItsWidth) {
  writeReal(2, 2, 0, out, Real80(12));
  writeReal(2, 2, 8, out, Real80(-7.5));
  writeLineEnd(out);
  EXPECT_EQ(recording::writtenTo(Output), "12.00   -7.50\r\n");
}

TEST_F(NumberIoTest, APendingCodeStopsReadingAndWriting) {
  feed({{"3\n"}});
  ioStatus = 9;
  EXPECT_EQ(readReal(in), Real80(0));
  writeReal(2, 2, 0, out, Real80(1));
  EXPECT_EQ(ioStatus, 9);
  EXPECT_EQ(out.bufferPos, 0);
  EXPECT_EQ(reads(), 0);
}

}  // namespace
