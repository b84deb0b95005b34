// The software x87 unit against the processor's x87 on the same operands, in the same run: the
// cost of each operation, typical operands (normal numbers, in-range integers), measured two
// ways. In a dependent chain each operation waits for the one before (its latency, as a
// calculation that uses its results meets it); in throughput the operations are independent,
// so that the processor overlaps them. The x87 keeps a chain's value in its register stack.
#include <cstdint>
#include <cstring>
#include <ctime>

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
// The exceptions that the unit's operations raise, which no benchmark reads.
std::uint16_t raised = 0;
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

// The processor time of this process, whose one thread runs the benchmark: a machine shared with
// other work does not inflate it as it does the time that passes. In microseconds, against runs
// of 0.1 s.
double threadNanoseconds() {
  return static_cast<double>(std::clock()) * (1e9 / CLOCKS_PER_SEC);
}

// Each index in turn given to `step` in blocks of Count calls, with `state` (a chain's value) a
// local of the block, where it stays in a register; `state` is left as the last block leaves it.
// The best of a few runs of 0.1 s of processor time, per call.
template <typename State, typename Step>
double perCall(State& state, Step&& step) {
  double best = 0;
  for (int run = 0; run < 5; ++run) {
    std::int64_t blocks = 0;
    const double start = threadNanoseconds();
    double elapsed;
    do {
      State local = state;
      for (int i = 0; i < Count; ++i)
        local = step(local, i);
      state = local;
      ++blocks;
    } while ((elapsed = threadNanoseconds() - start) < 1e8);
    const double nanoseconds = elapsed / static_cast<double>(blocks * Count);
    best = run == 0 || nanoseconds < best ? nanoseconds : best;
  }
  return best;
}

// One operation both ways: a chain, where each step takes the state that the one before gives
// (its value, or which operands come next), from `unitStart` and `x87Start`; and independent
// calls, each step's state unused.
template <typename UnitState, typename X87State, typename UnitChain, typename X87Chain,
          typename Unit, typename X87>
void measure(const char* name, UnitState unitStart, X87State x87Start, UnitChain&& unitChain,
             X87Chain&& x87Chain, Unit&& unit, X87&& x87) {
  char label[64];
  std::snprintf(label, sizeof label, "%s, dependent chain", name);
  const double chainUnit = perCall(unitStart, unitChain);
  bench::report(label, chainUnit, perCall(x87Start, x87Chain));
  std::snprintf(label, sizeof label, "%s, throughput", name);
  int unused = 0;
  const double throughputUnit = perCall(unused, unit);
  bench::report(label, throughputUnit, perCall(unused, x87));
  // The states that the chains end in, as if read: no chain can be dropped.
  asm volatile("" : : "m"(unitStart), "m"(x87Start));
}

// A chain through a binary operation: the result is the next left operand.
template <typename UnitOperation, typename X87Operation>
void measureBinary(const char* name, const sx::Value (&unitRight)[Count],
                   const Real80 (&realRight)[Count], UnitOperation unitOperation,
                   X87Operation x87Operation) {
  measure(
      name, units[0][0], reals[0][0],
      [&](sx::Value v, int i) { return unitOperation(v, unitRight[i], raised); },
      [&](Real80 x, int i) { return x87Operation(x, realRight[i]); },
      [&](int, int i) {
        keep(unitOperation(units[0][i], unitRight[i], raised));
        return 0;
      },
      [&](int, int i) {
        realSink = x87Operation(reals[0][i], realRight[i]);
        return 0;
      });
}

}  // namespace

int main() {
  fpuReset(FpuControlDefault);
  makeOperands();
  std::printf("software unit against the x87 (baseline)\n");
  measureBinary("add", units[1], reals[1], sx::add, [](Real80 a, Real80 b) { return a + b; });
  measureBinary("subtract", units[1], reals[1], sx::subtract,
                [](Real80 a, Real80 b) { return a - b; });
  measureBinary("multiply", unitFactors, realFactors, sx::multiply,
                [](Real80 a, Real80 b) { return a * b; });
  measureBinary("divide", unitFactors, realFactors, sx::divide,
                [](Real80 a, Real80 b) { return a / b; });
  // The chain: which operands come next depends on the comparison.
  measure(
      "compare", 0, 0,
      [](int at, int) {
        return (at + 1 + (sx::compare(units[0][at], units[1][at], raised) == sx::Relation::Less)) &
               (Count - 1);
      },
      [](int at, int) { return (at + 1 + (reals[0][at] < reals[1][at])) & (Count - 1); },
      [](int, int i) {
        integerSink = sx::compare(units[0][i], units[1][i], raised) == sx::Relation::Less;
        return 0;
      },
      [](int, int i) {
        integerSink = reals[0][i] < reals[1][i];
        return 0;
      });
  // The chains of loads and stores go round: an integer loaded, stored as the next integer.
  measure(
      "load int64 and truncate to int64", std::int64_t{0}, std::int64_t{0},
      [](std::int64_t n, int i) {
        return sx::toInt64(sx::fromInt64(n ^ integers[i]), sx::Rounding::TowardZero, raised);
      },
      [](std::int64_t n, int i) { return truncated(static_cast<Real80>(n ^ integers[i])); },
      [](int, int i) {
        keep(sx::fromInt64(integers[i]));
        integerSink = sx::toInt64(units[0][i], sx::Rounding::TowardZero, raised);
        return 0;
      },
      [](int, int i) {
        realSink = static_cast<Real80>(integers[i]);
        integerSink = truncated(reals[0][i]);
        return 0;
      });
  measure(
      "load double and store double", doubles[0], doubles[0],
      [](std::uint64_t bits, int i) {
        return sx::toDoubleBits(sx::fromDoubleBits(bits ^ (doubles[i] & 1), raised), raised);
      },
      [](std::uint64_t bits, int i) {
        double d;
        bits ^= doubles[i] & 1;
        std::memcpy(&d, &bits, sizeof d);
        d = static_cast<double>(opaque(static_cast<Real80>(d)));
        std::memcpy(&bits, &d, sizeof d);
        return bits;
      },
      [](int, int i) {
        keep(sx::fromDoubleBits(doubles[i], raised));
        bitsSink = sx::toDoubleBits(units[0][i], raised);
        return 0;
      },
      [](int, int i) {
        realSink = doubleAt(i);
        const double d = static_cast<double>(reals[0][i]);
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof d);
        bitsSink = bits;
        return 0;
      });
  measure(
      "round to integer (its chain: add, then round)", units[0][0], reals[0][0],
      [](sx::Value v, int i) {
        return sx::roundToInteger(sx::add(v, units[1][i], raised), sx::Rounding::ToNearest, raised);
      },
      [](Real80 x, int i) {
        x = x + reals[1][i];
        asm("frndint" : "+t"(x));
        return x;
      },
      [](int, int i) {
        keep(sx::roundToInteger(units[0][i], sx::Rounding::ToNearest, raised));
        return 0;
      },
      [](int, int i) {
        Real80 rounded;
        asm("frndint" : "=t"(rounded) : "0"(reals[0][i]));
        realSink = rounded;
        return 0;
      });
  flagSink = raised;
  return 0;
}
