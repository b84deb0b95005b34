// The software x87 unit against the processor's x87 on the same operands, in the same run: the
// cost of each operation, typical operands (normal numbers, in-range integers).
#include <cstdint>
#include <cstring>

#include "benchmarks/bench.h"
#include "platform/software_x87/software_x87.h"
#include "platform/x87/x87.h"

namespace {

namespace sx = software_x87;

constexpr int Count = 1024;  // a power of two
sx::Value units[2][Count];
Real80 reals[2][Count];
std::uint64_t doubles[Count];
std::int64_t integers[Count];

volatile Real80 realSink;
volatile std::int64_t integerSink;
volatile std::uint64_t bitsSink;
volatile std::uint16_t flagSink;
volatile std::uint64_t significandSink;
volatile std::uint16_t signExponentSink;

// A result of the unit kept, as the x87's go to realSink: the loop cannot drop the call.
void keep(sx::Value v) {
  significandSink = v.significand;
  signExponentSink = v.signExponent;
}

std::uint64_t state = 1;
std::uint64_t random() {
  state = state * 6364136223846793005ULL + 1442695040888963407ULL;
  return state ^ (state >> 29);
}

void makeOperands() {
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < Count; ++i) {
      // |x| within 2^-20 .. 2^20, either sign
      const auto exponent = static_cast<std::uint16_t>(sx::ExponentBias - 20 + random() % 41);
      units[side][i] = sx::makeValue(random() & 1, exponent, random() | sx::IntegerBit);
      std::memcpy(&reals[side][i], &units[side][i], 10);
    }
  }
  for (int i = 0; i < Count; ++i) {
    double d = static_cast<double>(reals[0][i]);
    std::memcpy(&doubles[i], &d, sizeof d);
    integers[i] = static_cast<std::int64_t>(random()) >> (random() % 64);
  }
}

// Runs `unit` and `x87` over the operands, each call on the next index.
template <typename Unit, typename X87>
void measure(const char* name, Unit&& unit, X87&& x87) {
  int i = 0;
  const double unitNs = bench::nanosecondsPerCall([&] { unit(i++ & (Count - 1)); });
  i = 0;
  const double x87Ns = bench::nanosecondsPerCall([&] { x87(i++ & (Count - 1)); });
  bench::report(name, unitNs, x87Ns);
}

double doubleAt(int i) {
  double d;
  std::memcpy(&d, &doubles[i], sizeof d);
  return d;
}

}  // namespace

int main() {
  fpuReset(FpuControlDefault);
  makeOperands();
  std::uint16_t raised = 0;
  std::printf("software unit against the x87 (baseline)\n");
  measure(
      "add", [&](int i) { keep(sx::add(units[0][i], units[1][i], raised)); },
      [](int i) { realSink = reals[0][i] + reals[1][i]; });
  measure(
      "subtract", [&](int i) { keep(sx::subtract(units[0][i], units[1][i], raised)); },
      [](int i) { realSink = reals[0][i] - reals[1][i]; });
  measure(
      "multiply", [&](int i) { keep(sx::multiply(units[0][i], units[1][i], raised)); },
      [](int i) { realSink = reals[0][i] * reals[1][i]; });
  measure(
      "divide", [&](int i) { keep(sx::divide(units[0][i], units[1][i], raised)); },
      [](int i) { realSink = reals[0][i] / reals[1][i]; });
  measure(
      "compare",
      [&](int i) {
        integerSink = sx::compare(units[0][i], units[1][i], raised) == sx::Relation::Less;
      },
      [](int i) { integerSink = reals[0][i] < reals[1][i]; });
  measure(
      "load int64", [&](int i) { keep(sx::fromInt64(integers[i])); },
      [](int i) { realSink = static_cast<Real80>(integers[i]); });
  measure(
      "truncate to int64",
      [&](int i) { integerSink = sx::toInt64(units[0][i], sx::Rounding::TowardZero, raised); },
      [](int i) { integerSink = static_cast<std::int64_t>(reals[0][i]); });
  measure(
      "load double", [&](int i) { keep(sx::fromDoubleBits(doubles[i], raised)); },
      [](int i) { realSink = doubleAt(i); });
  measure(
      "store double", [&](int i) { bitsSink = sx::toDoubleBits(units[0][i], raised); },
      [](int i) {
        const double d = static_cast<double>(reals[0][i]);
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof d);
        bitsSink = bits;
      });
  measure(
      "round to integer",
      [&](int i) { keep(sx::roundToInteger(units[0][i], sx::Rounding::ToNearest, raised)); },
      [](int i) {
        Real80 rounded;
        asm("frndint" : "=t"(rounded) : "0"(reals[0][i]));
        realSink = rounded;
      });
  flagSink = raised;
  return 0;
}
