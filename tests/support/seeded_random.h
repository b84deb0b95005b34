// Numbers that look random and are the same for the same seed: splitmix64, a counter stepped by
// an odd constant and scrambled, whose every number is as likely as any other.
#pragma once

#include <cstdint>

namespace test_kit {

class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
  }

 private:
  std::uint64_t state_;
};

}  // namespace test_kit
