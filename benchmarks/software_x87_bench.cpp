// The software x87 unit against the processor's x87 on the same operands, in the same run: the
// cost of each operation, typical operands (normal numbers, in-range integers), measured two
// ways. In a dependent chain each operation waits for the one before (its latency, as a
// calculation that uses its results meets it); in throughput the operations are independent,
// so that the processor overlaps them. The x87 keeps a chain's value in its register stack.
// Operands come from tables, in a new order each pass, and every result is kept: neither the
// branch predictor nor the optimiser can learn a pass.
#include <cstdint>
#include <cstring>
#include <ctime>
#include <utility>

#include "benchmarks/bench.h"
#include "platform/software_x87/software_x87.h"
#include "platform/x87/x87.h"

namespace {

namespace sx = software_x87;

constexpr int Count = 1024;  // a power of two
// The orders of the passes: shuffles of the indices, taken in turn.
constexpr int Orders = 16;  // a power of two
std::uint16_t orders[Orders][Count];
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
      // The right operands in pairs of opposite signs: a chain of sums stays near its start.
      if (side == 1 && i % 2 == 1)
        units[side][i] = sx::negate(units[side][i - 1]);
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
  for (auto& order : orders) {
    for (int i = 0; i < Count; ++i)
      order[i] = static_cast<std::uint16_t>(i);
    for (int i = Count - 1; i > 0; --i)
      std::swap(order[i], order[random() % (i + 1)]);
  }
}

// One bit of a result, after a barrier that makes the whole result first (the optimiser cannot
// compute the bit alone): the link of a chain whose next operand it chooses.
int linkOf(std::uint64_t bits) {
  asm("" : "+r"(bits));
  return static_cast<int>(bits & 1);
}
int linkOf(sx::Value v) {
  asm("" : "+r"(v.significand), "+r"(v.signExponent));
  return static_cast<int>((v.significand ^ v.signExponent) & 1);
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

std::uint64_t bitsOf(double d) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof d);
  return bits;
}

// The processor time of this process, whose one thread runs the benchmark: a machine shared with
// other work does not inflate it as it does the time that passes. In microseconds, against runs
// of 0.1 s.
double threadNanoseconds() {
  return static_cast<double>(std::clock()) * (1e9 / CLOCKS_PER_SEC);
}

// Each index given to `step` in blocks of Count calls, in the order of the block's turn, with
// `state` (a chain's value) a local of the block, where it stays in a register; `state` is left
// as the last block leaves it.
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
      const std::uint16_t* order = orders[blocks & (Orders - 1)];
      for (int i = 0; i < Count; ++i)
        local = step(local, order[i]);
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
  // The chains of loads and stores: a bit of each result chooses the next operand.
  measure(
      "load int64", 0, 0, [](int link, int i) { return linkOf(sx::fromInt64(integers[i ^ link])); },
      [](int link, int i) { return linkOf(unitOf(static_cast<Real80>(integers[i ^ link]))); },
      [](int, int i) {
        keep(sx::fromInt64(integers[i]));
        return 0;
      },
      [](int, int i) {
        realSink = static_cast<Real80>(integers[i]);
        return 0;
      });
  measure(
      "truncate to int64", 0, 0,
      [](int link, int i) {
        return linkOf(static_cast<std::uint64_t>(
            sx::toInt64(units[0][i ^ link], sx::Rounding::TowardZero, raised)));
      },
      [](int link, int i) {
        return linkOf(static_cast<std::uint64_t>(truncated(reals[0][i ^ link])));
      },
      [](int, int i) {
        integerSink = sx::toInt64(units[0][i], sx::Rounding::TowardZero, raised);
        return 0;
      },
      [](int, int i) {
        integerSink = truncated(reals[0][i]);
        return 0;
      });
  measure(
      "load double", 0, 0,
      [](int link, int i) { return linkOf(sx::fromDoubleBits(doubles[i ^ link], raised)); },
      [](int link, int i) { return linkOf(unitOf(static_cast<Real80>(doubleAt(i ^ link)))); },
      [](int, int i) {
        keep(sx::fromDoubleBits(doubles[i], raised));
        return 0;
      },
      [](int, int i) {
        realSink = doubleAt(i);
        return 0;
      });
  measure(
      "store double", 0, 0,
      [](int link, int i) { return linkOf(sx::toDoubleBits(units[0][i ^ link], raised)); },
      [](int link, int i) { return linkOf(bitsOf(static_cast<double>(reals[0][i ^ link]))); },
      [](int, int i) {
        bitsSink = sx::toDoubleBits(units[0][i], raised);
        return 0;
      },
      [](int, int i) {
        bitsSink = bitsOf(static_cast<double>(reals[0][i]));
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
