// The reader as the calculator uses it, on arbitrary byte streams through a real pipe: the input
// statement (three readReal, then readLineEnd) and the wait for Enter (readLineEnd).
//
// Input layout: the first byte n (modulo 16) is the number of block sizes that follow, each one
// byte (its value plus 1). The rest is the stream. Whenever the stream's buffer asks for a
// refill, the next block (sizes taken in turn, the last one repeated; all the rest when there
// are none) is written into the pipe, so the reads return blocks split anywhere; once the
// stream is used up the pipe is closed and reads see the end of input.
//
// Invariants checked on every input, against a plain model that works on the whole stream at
// once (white space, tokens of at most 255 characters, line ends, the status rules):
// - the three values bit for bit, the status after the statement, and what the stream has left
//   after the statement and after the wait for Enter;
// - no read of the stream record's buffer or of the token outside their bounds (AddressSanitizer
//   watches the heap-allocated stream), and no hang (the fuzzer's time limit).
// Numbers beyond the Real80 range convert with the overflow masked, as in the conversion target.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "support/fpu_state.h"
#include "support/printable.h"
#include "textio/number_io.h"

namespace {

using fuzzing::fail;

struct Input {
  std::vector<std::size_t> blockSizes;
  std::string stream;
};

Input parse(const std::uint8_t* data, std::size_t size) {
  Input input;
  const std::size_t header = size == 0 ? 0 : std::min<std::size_t>(size, 1 + data[0] % 16);
  for (std::size_t i = 1; i < header; ++i)
    input.blockSizes.push_back(data[i] + 1);
  input.stream.assign(reinterpret_cast<const char*>(data) + header, size - header);
  return input;
}

// The pipe between the input and the stream, fed one block per refill.
class Feed {
 public:
  explicit Feed(const Input& input) : input_(input) {
    if (pipe(ends_) != 0)
      fail("setup", "no pipe");
  }
  ~Feed() {
    close(ends_[0]);
    closeWriteEnd();
  }
  Feed(const Feed&) = delete;
  Feed& operator=(const Feed&) = delete;

  HANDLE handle() const { return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(ends_[0])); }

  // Writes the next block; closes the pipe once everything is written.
  void next() {
    if (ends_[1] < 0)
      return;
    const std::string& stream = input_.stream;
    std::size_t block = stream.size() - written_;
    if (!input_.blockSizes.empty()) {
      const std::size_t last = input_.blockSizes.size() - 1;
      block = std::min(block, input_.blockSizes[std::min(blocksWritten_, last)]);
      ++blocksWritten_;
    }
    if (block == 0) {
      closeWriteEnd();
      return;
    }
    if (write(ends_[1], stream.data() + written_, block) != static_cast<ssize_t>(block))
      fail("setup", "short write into the pipe");
    written_ += block;
  }

  // Everything the stream has not taken: what its buffer still holds, what lies in the pipe and
  // what was never written. Takes it all.
  std::string remainder(const TextStream& stream) {
    std::string rest;
    if (stream.bufferPos < stream.bufferEnd)
      rest.assign(stream.buffer + stream.bufferPos, stream.bufferEnd - stream.bufferPos);
    closeWriteEnd();
    char chunk[4096];
    ssize_t n;
    while ((n = read(ends_[0], chunk, sizeof chunk)) > 0)
      rest.append(chunk, static_cast<std::size_t>(n));
    return rest + input_.stream.substr(written_);
  }

 private:
  void closeWriteEnd() {
    if (ends_[1] >= 0)
      close(ends_[1]);
    ends_[1] = -1;
  }

  const Input& input_;
  std::size_t written_ = 0;
  std::size_t blocksWritten_ = 0;
  int ends_[2] = {-1, -1};
};

Feed* currentFeed = nullptr;

// The stream's refill: the next block goes into the pipe, then the ordinary read from it.
void feedThenFill(TextStream& stream) {
  currentFeed->next();
  fillFromHandle(stream);
}

struct Outcome {
  Real80Fields values[3];
  std::uint16_t status = 0;  // after the input statement
  std::string rest;          // what the stream has not taken
};

// The model: the same statement on the whole stream at once.
class Model {
 public:
  explicit Model(const std::string& stream) : s_(stream) {}

  // The input statement and, when it leaves no status (else the program ends there) and
  // `waitForEnter` is set, the wait for Enter.
  Outcome run(bool waitForEnter) {
    Outcome outcome;
    for (auto& value : outcome.values)
      value = decodeReal80(readNumber(outcome.status));
    if (outcome.status == 0)
      skipLine();
    if (outcome.status == 0 && waitForEnter)
      skipLine();
    outcome.rest = s_.substr(at_);
    return outcome;
  }

 private:
  static bool white(char ch) { return ch == '\t' || ch == '\n' || ch == '\r' || ch == ' '; }

  Real80 readNumber(std::uint16_t& status) {
    if (status != 0)
      return 0.0L;
    while (at_ < s_.size() && white(s_[at_]))
      ++at_;
    CountedString token;
    while (at_ < s_.size() && !white(s_[at_]) && token.count < MaxTextLength)
      token.chars[token.count++] = s_[at_++];
    std::int32_t errorPosition;
    const Real80 value = textToReal(token, errorPosition);
    if (errorPosition == 0)
      return value;
    status = 106;
    return 0.0L;
  }

  // A line ends at LF, at CR LF, or at a CR followed by anything else, or at the end.
  void skipLine() {
    while (at_ < s_.size()) {
      const char ch = s_[at_++];
      if (ch == '\n')
        return;
      if (ch == '\r') {
        if (at_ < s_.size() && s_[at_] == '\n')
          ++at_;
        return;
      }
    }
  }

  const std::string& s_;
  std::size_t at_ = 0;
};

Outcome readAsTheCalculator(const Input& input, bool waitForEnter) {
  Feed feed(input);
  currentFeed = &feed;
  auto* stream = new TextStream;  // on the heap, so that every byte past it is watched
  bindStream(*stream, ModeInput, feed.handle());
  stream->transferFn = feedThenFill;
  ioStatus = 0;
  Outcome outcome;
  for (auto& value : outcome.values)
    value = decodeReal80(readReal(*stream));
  readLineEnd(*stream);
  outcome.status = ioStatus;
  if (outcome.status == 0 && waitForEnter)
    readLineEnd(*stream);
  ioStatus = 0;
  outcome.rest = feed.remainder(*stream);
  delete stream;
  currentFeed = nullptr;
  return outcome;
}

void compare(const std::string& stream, const Outcome& actual, const Outcome& expected,
             const char* stage) {
  const std::string shownStream = test_kit::printable(stream);
  const char* shown = shownStream.c_str();
  for (int i = 0; i < 3; ++i)
    if (!(actual.values[i] == expected.values[i]))
      fail("value", "%s: number %d of stream \"%s\"", stage, i + 1, shown);
  if (actual.status != expected.status)
    fail("status", "%s: stream \"%s\": %u, expected %u", stage, shown, actual.status,
         expected.status);
  if (actual.rest != expected.rest) {
    const std::string rest = test_kit::printable(actual.rest);
    fail("what the stream has left", "%s: stream \"%s\": left \"%s\"", stage, shown, rest.c_str());
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::addDefaultFlags(argc, argv, {"-max_len=1024"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  test_kit::MaskedFpu fpu;
  const Input input = parse(data, size);
  for (bool waitForEnter : {false, true})
    compare(input.stream, readAsTheCalculator(input, waitForEnter),
            Model(input.stream).run(waitForEnter),
            waitForEnter ? "after the wait for Enter" : "after the input statement");
  return 0;
}
