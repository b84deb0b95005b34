// The long run of the software x87 unit against the processor's x87: COUNT cases of every
// operation, in rounds of ten million per operation, with a line after each round so that a
// run cut short still tells how far it came. software_x87_referee_run referees the unit as it
// ships here, software_x87_referee_run_generic the unit with its fallbacks alone, as it ships on
// processors without those instructions (the same source, linked with the other build).
//
//   software_x87_referee_run[_generic] COUNT [SEED]
//
// Exits with 1 when any result or flag differed (the first differences are printed), else 0.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "support/software_x87_referee.h"

namespace {

using namespace test_kit::referee;

constexpr std::uint64_t Round = 10'000'000;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s COUNT [SEED]\n", argv[0]);
    return 2;
  }
  const std::uint64_t count = std::strtoull(argv[1], nullptr, 0);
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 0) : 1;
  std::vector<OperandSource> sources;
  for (std::size_t op = 0; op < operations().size(); ++op)
    sources.emplace_back(seed * 0x100 + op);
  std::vector<Tally> tallies(operations().size());
  const auto start = std::chrono::steady_clock::now();
  std::uint64_t differences = 0;
  for (std::uint64_t done = 0; done < count;) {
    const std::uint64_t step = count - done < Round ? count - done : Round;
    for (std::size_t op = 0; op < operations().size(); ++op) {
      const std::uint64_t before = tallies[op].differences;
      referee(operations()[op], sources[op], step, tallies[op]);
      for (std::uint64_t i = before; i < tallies[op].differences && i < 10; ++i)
        std::printf("difference: %s\n", tallies[op].firstDifferences[i].c_str());
      differences += tallies[op].differences - before;
    }
    done += step;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%llu cases of each of %zu operations, %llu differences, %.0f s\n",
                static_cast<unsigned long long>(done), operations().size(),
                static_cast<unsigned long long>(differences), seconds);
    std::fflush(stdout);
  }
  return differences == 0 ? 0 : 1;
}
