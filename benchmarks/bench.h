// A small timing harness: runs an operation in batches until enough time has passed and reports
// nanoseconds per operation. Benchmarks compare the system's code with a baseline measured in
// the same run, so only ratios are meaningful (the programs run under emulation).
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace bench {

inline double nowNanoseconds() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration<double, std::nano>(since).count();
}

// Nanoseconds per call of `operation`, measured over at least `minimumSeconds`.
template <typename Operation>
double nanosecondsPerCall(Operation&& operation, double minimumSeconds = 0.5) {
  std::int64_t calls = 0;
  std::int64_t batch = 16;
  const double start = nowNanoseconds();
  double elapsed = 0;
  do {
    for (std::int64_t i = 0; i < batch; ++i)
      operation();
    calls += batch;
    batch *= 2;
    elapsed = nowNanoseconds() - start;
  } while (elapsed < minimumSeconds * 1e9);
  return elapsed / static_cast<double>(calls);
}

inline void report(const char* name, double systemNs, double baselineNs) {
  std::printf("%-40s %12.1f ns  baseline %12.1f ns  ratio %6.3f\n", name, systemNs, baselineNs,
              systemNs / baselineNs);
}

}  // namespace bench
