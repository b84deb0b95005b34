// The per-call subjects of the instruction-count benchmark (count.sh): COUNT calls of one
// operation on one value, and nothing else. count.sh runs it with COUNT and with twice COUNT;
// the difference of the two counts is COUNT calls, since start-up and exit cancel out.
//
//   conversion_calls OPERATION VALUE COUNT
//
// OPERATION  own: realToText(value, 0, 2, 2), as the calculator writes its results
//            lib: snprintf(buffer, size, "%.2Lf", value), the C library's counterpart, on the
//            C library's long double (the x87's format on x86; another where Real80 is the
//            software unit's)
// VALUE      an index into `values`, each read once by the side that is counted: textToReal
//            or strtold
// COUNT      decimal digits
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "convert/convert.h"

namespace {

const char* const values[] = {"12", "1E-300"};
constexpr int ValueCount = sizeof values / sizeof values[0];

volatile std::uint32_t sink;  // keeps every result alive

// The digits alone: the cost of reading them is the same for COUNT and twice COUNT as long as
// the two have the same number of digits.
std::int32_t decimalNumber(const char* text) {
  std::int32_t number = 0;
  for (; *text >= '0' && *text <= '9'; ++text)
    number = number * 10 + (*text - '0');
  return number;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4)
    return 2;
  const bool own = std::strcmp(argv[1], "own") == 0;
  if (!own && std::strcmp(argv[1], "lib") != 0)
    return 2;
  const std::int32_t index = decimalNumber(argv[2]);
  if (index >= ValueCount)
    return 2;
  const std::int32_t count = decimalNumber(argv[3]);

  if (own) {
    std::int32_t errorPosition;
    const Real80 input = textToReal(countedText(values[index]), errorPosition);
    for (std::int32_t i = 0; i < count; ++i) {
      CountedString text;
      // Opaque to the optimiser, so that no call can be folded into another.
      realToText(opaque(input), 0, 2, 2, text, MaxTextLength);
      sink = sink + text.count;
    }
  } else {
    // Read afresh for every call, so that no call can be folded into another.
    volatile long double input = std::strtold(values[index], nullptr);
    char buffer[64];
    for (std::int32_t i = 0; i < count; ++i)
      sink = sink + std::snprintf(buffer, sizeof buffer, "%.2Lf", static_cast<long double>(input));
  }
  return 0;
}
