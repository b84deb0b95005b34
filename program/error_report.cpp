// The error report on the standard output handle: the number and the address, then one line
// per frame from the frame active at the error outward, then an empty line.
#include "convert/integer_text.h"
#include "program/program.h"

CountedString (*backtraceFormatter)(CodeAddress address) = formatBacktraceLine;
std::uint16_t deviceBacktraceLimit = 8;

namespace {

constexpr std::int32_t BacktraceLimit = 256;
constexpr auto RuntimeErrorText = countedLiteral("Runtime error ");
constexpr auto AtText = countedLiteral(" at 0x");
constexpr auto LinePrefix = countedLiteral("  0x");

}  // namespace

// The prefix and the eight digits fit whole: they are put one after the other.
CountedString formatBacktraceLine(CodeAddress address) {
  CountedString line = LinePrefix.text();
  const CountedString digits = toHexText(address, 8);
  for (int i = 0; i < digits.count; ++i)
    line.chars[line.count++] = digits.chars[i];
  return line;
}

void writeErrorReport() {
  writeText(0, reportStream, RuntimeErrorText);
  writeInteger(0, reportStream, errorCode);
  writeText(0, reportStream, AtText);
  writeText(0, reportStream, toHexText(errorAddress, 8));
  writeLineEnd(reportStream);
  writeText(0, reportStream, backtraceFormatter(errorAddress));
  writeLineEnd(reportStream);
  writeBacktrace(reportStream, errorFrame);
  writeText(0, reportStream, CountedString{});
  writeLineEnd(reportStream);
}

// Walks the frame records outward while the addresses rise, compared as signed numbers (see
// program/startup.cpp): the main program's saved frame of 0 ends the walk. A console shows only the
// innermost frames.
void writeBacktrace(TextStream& stream, FrameAddress frame) {
  std::int32_t previous = static_cast<std::int32_t>(frame - 1);
  std::int32_t count = 0;
  const bool device = isCharacterDevice(stream.handle);
  while (static_cast<std::int32_t>(frame) > previous) {
    const CodeAddress address = frameReturnAddress(frame);
    if (address != 0) {
      writeText(0, stream, backtraceFormatter(address));
      writeLineEnd(stream);
    }
    ++count;
    if (count > deviceBacktraceLimit && device)
      return;
    if (count > BacktraceLimit)
      return;
    previous = static_cast<std::int32_t>(frame);
    frame = parentFrame(frame);
  }
}
