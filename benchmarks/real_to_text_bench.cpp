// realToText with kind 2 and 2 decimals, as the calculator uses it, against the C library's
// "%.2Lf" of the same values. The largest value is where the two differ most: the library
// writes all 4933 integer digits exactly, realToText divides 4932 times and writes 17.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "benchmarks/bench.h"
#include "convert/convert.h"
#include "support/real80_fields.h"

namespace {

volatile std::uint32_t sink;  // keeps every result alive

}  // namespace

int main() {
  struct Value {
    const char* name;
    Real80 value;
  };
  const Value values[] = {{"12", 12},
                          {"1E-300", 1E-300L},
                          {"largest finite", test_kit::encodeReal80(test_kit::LargestNormal)}};

  static char buffer[5000];  // "%.2Lf" of the largest value needs 4936 characters
  for (const Value& v : values) {
    volatile Real80 input = v.value;
    // The machine is shared: alternate the two and keep the best round of each.
    double system = 1e300;
    double baseline = 1e300;
    for (int round = 0; round < 5; ++round) {
      system = std::min(system, bench::nanosecondsPerCall([&] {
                          CountedString text;
                          realToText(input, 0, 2, 2, text, MaxTextLength);
                          sink = sink + text.count;
                        }));
      baseline = std::min(baseline, bench::nanosecondsPerCall([&] {
                            sink = sink + std::snprintf(buffer, sizeof buffer, "%.2Lf",
                                                        static_cast<Real80>(input));
                          }));
    }
    char name[64];
    std::snprintf(name, sizeof name, "realToText %s", v.name);
    bench::report(name, system, baseline);
  }
}
