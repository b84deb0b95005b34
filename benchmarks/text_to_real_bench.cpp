// textToReal against the C library's strtold on the same texts, in the same run: a short
// integer, a short fraction, the largest double (308 multiplications build its power) and a
// token of 255 digits.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "benchmarks/bench.h"
#include "convert/convert.h"
#include "platform/x87/x87.h"

namespace {

volatile Real80 sink;
volatile std::int32_t positionSink;

void measure(const char* name, const std::string& text) {
  const CountedString counted = countedText(text);
  const double system = bench::nanosecondsPerCall([&] {
    std::int32_t errorPosition;
    sink = textToReal(counted, errorPosition);
    positionSink = errorPosition;
  });
  const double baseline =
      bench::nanosecondsPerCall([&] { sink = std::strtold(text.c_str(), nullptr); });
  bench::report(name, system, baseline);
}

std::string digitToken() {
  std::string token;
  while (token.size() < MaxTextLength)
    token += static_cast<char>('0' + (token.size() * 7 + 1) % 10);
  return token;
}

}  // namespace

int main() {
  fpuReset(FpuControlDefault);
  measure("\"12\"", "12");
  measure("\"0.1\"", "0.1");
  measure("\"1.7976931348623157e308\"", "1.7976931348623157e308");
  measure("255 digits", digitToken());
  return 0;
}
