// The software x87 unit against the processor's x87 on the same operands, in the same run: the
// cost of each operation, typical operands (normal numbers, in-range integers), measured two
// ways. In a dependent chain each operation waits for the one before (its latency, as a
// calculation that uses its results meets it); in throughput the operations are independent,
// so that the processor overlaps them. The x87 keeps a chain's value in its register stack.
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
// Factors in pairs, the second the first's reciprocal rounded: a chain of products or quotients
// stays near its start, however long it runs.
sx::Value unitFactors[Count];
Real80 realFactors[Count];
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

sx::Value unitOf(Real80 r) {
  sx::Value v;
  std::memcpy(&v, &r, 10);
  return v;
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
  for (int i = 0; i < Count; i += 2) {
    // |x| within 1/2 .. 2, either sign
    const auto exponent = static_cast<std::uint16_t>(sx::ExponentBias - 1 + random() % 2);
    sx::Value factor = units[0][i];
    factor.signExponent = (factor.signExponent & sx::SignBit) | exponent;
    std::memcpy(&realFactors[i], &factor, 10);
    realFactors[i + 1] = 1 / realFactors[i];
    unitFactors[i] = unitOf(realFactors[i]);
    unitFactors[i + 1] = unitOf(realFactors[i + 1]);
  }
  for (int i = 0; i < Count; ++i) {
    double d = static_cast<double>(reals[0][i]);
    std::memcpy(&doubles[i], &d, sizeof d);
    integers[i] = static_cast<std::int64_t>(random()) >> (random() % 64);
  }
}

// FISTTP: the truncation that the x87 code of the system uses, without a control-word load.
std::int64_t truncated(Real80 value) {
  std::int64_t n;
  asm("fisttpll %0" : "=m"(n) : "t"(value) : "st");
  return n;
}

double doubleAt(int i) {
  double d;
  std::memcpy(&d, &doubles[i], sizeof d);
  return d;
}

// The nanoseconds per call of `step`, which is given the next index each call.
template <typename Step>
double perCall(Step&& step) {
  int i = 0;
  return bench::nanosecondsPerCall([&] { step(i++ & (Count - 1)); });
}

// One operation both ways: `unitChain` and `x87Chain` each take the index and carry their chain
// in their own state; `unit` and `x87` compute independent results.
template <typename UnitChain, typename X87Chain, typename Unit, typename X87>
void measure(const char* name, UnitChain&& unitChain, X87Chain&& x87Chain, Unit&& unit, X87&& x87) {
  char label[64];
  std::snprintf(label, sizeof label, "%s, dependent chain", name);
  const double chainUnit = perCall(unitChain);
  bench::report(label, chainUnit, perCall(x87Chain));
  std::snprintf(label, sizeof label, "%s, throughput", name);
  const double throughputUnit = perCall(unit);
  bench::report(label, throughputUnit, perCall(x87));
}

// A chain through a binary operation: the result is the next left operand.
template <typename UnitOperation, typename X87Operation>
void measureBinary(const char* name, const sx::Value (&unitRight)[Count],
                   const Real80 (&realRight)[Count], UnitOperation unitOperation,
                   X87Operation x87Operation) {
  std::uint16_t raised = 0;
  sx::Value unitValue = units[0][0];
  Real80 realValue = reals[0][0];
  measure(
      name, [&](int i) { unitValue = unitOperation(unitValue, unitRight[i], raised); },
      [&](int i) { realValue = x87Operation(realValue, realRight[i]); },
      [&](int i) { keep(unitOperation(units[0][i], unitRight[i], raised)); },
      [&](int i) { realSink = x87Operation(reals[0][i], realRight[i]); });
  keep(unitValue);
  realSink = realValue;
  flagSink = raised;
}

}  // namespace

int main() {
  fpuReset(FpuControlDefault);
  makeOperands();
  std::uint16_t raised = 0;
  std::printf("software unit against the x87 (baseline)\n");
  measureBinary("add", units[1], reals[1], sx::add, [](Real80 a, Real80 b) { return a + b; });
  measureBinary("subtract", units[1], reals[1], sx::subtract,
                [](Real80 a, Real80 b) { return a - b; });
  measureBinary("multiply", unitFactors, realFactors, sx::multiply,
                [](Real80 a, Real80 b) { return a * b; });
  measureBinary("divide", unitFactors, realFactors, sx::divide,
                [](Real80 a, Real80 b) { return a / b; });
  // The chain: which operands come next depends on the comparison.
  int unitAt = 0, x87At = 0;
  measure(
      "compare",
      [&](int) {
        unitAt = (unitAt + 1 +
                  (sx::compare(units[0][unitAt], units[1][unitAt], raised) == sx::Relation::Less)) &
                 (Count - 1);
      },
      [&](int) { x87At = (x87At + 1 + (reals[0][x87At] < reals[1][x87At])) & (Count - 1); },
      [&](int i) {
        integerSink = sx::compare(units[0][i], units[1][i], raised) == sx::Relation::Less;
      },
      [](int i) { integerSink = reals[0][i] < reals[1][i]; });
  integerSink = unitAt + x87At;
  // The chains of loads and stores go round: an integer loaded, stored as the next integer.
  std::int64_t unitInteger = 0, x87Integer = 0;
  measure(
      "load int64 and truncate to int64",
      [&](int i) {
        unitInteger =
            sx::toInt64(sx::fromInt64(unitInteger ^ integers[i]), sx::Rounding::TowardZero, raised);
      },
      [&](int i) { x87Integer = truncated(static_cast<Real80>(x87Integer ^ integers[i])); },
      [&](int i) {
        keep(sx::fromInt64(integers[i]));
        integerSink = sx::toInt64(units[0][i], sx::Rounding::TowardZero, raised);
      },
      [](int i) {
        realSink = static_cast<Real80>(integers[i]);
        integerSink = truncated(reals[0][i]);
      });
  integerSink = unitInteger + x87Integer;
  std::uint64_t unitBits = doubles[0], x87Bits = doubles[0];
  measure(
      "load double and store double",
      [&](int i) {
        unitBits =
            sx::toDoubleBits(sx::fromDoubleBits(unitBits ^ (doubles[i] & 1), raised), raised);
      },
      [&](int i) {
        double d;
        const std::uint64_t bits = x87Bits ^ (doubles[i] & 1);
        std::memcpy(&d, &bits, sizeof d);
        d = static_cast<double>(opaque(static_cast<Real80>(d)));
        std::memcpy(&x87Bits, &d, sizeof d);
      },
      [&](int i) {
        keep(sx::fromDoubleBits(doubles[i], raised));
        bitsSink = sx::toDoubleBits(units[0][i], raised);
      },
      [](int i) {
        realSink = doubleAt(i);
        const double d = static_cast<double>(reals[0][i]);
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof d);
        bitsSink = bits;
      });
  bitsSink = unitBits + x87Bits;
  sx::Value unitRounded = units[0][0];
  Real80 x87Rounded = reals[0][0];
  measure(
      "round to integer (its chain: add, then round)",
      [&](int i) {
        unitRounded = sx::roundToInteger(sx::add(unitRounded, units[1][i], raised),
                                         sx::Rounding::ToNearest, raised);
      },
      [&](int i) {
        asm("frndint" : "=t"(x87Rounded) : "0"(x87Rounded + reals[1][i]));
      },
      [&](int i) { keep(sx::roundToInteger(units[0][i], sx::Rounding::ToNearest, raised)); },
      [](int i) {
        Real80 rounded;
        asm("frndint" : "=t"(rounded) : "0"(reals[0][i]));
        realSink = rounded;
      });
  keep(unitRounded);
  realSink = x87Rounded;
  flagSink = raised;
  return 0;
}
