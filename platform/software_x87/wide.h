// 128-bit intermediate results: the exact sums, products and quotients of significands before
// they are rounded, and the product that makes them.
#pragma once

#include <cstdint>

namespace software_x87 {

// 128 bits: `high` is the significand's place, `low` the bits below it.
struct Wide {
  std::uint64_t high;
  std::uint64_t low;
};

inline constexpr std::uint64_t Half = 1ULL << 63;  // half a unit of `high`, in `low`

// The compiler's 128-bit product on a 64-bit processor (one or two instructions), else in 32-bit
// halves: a 32-bit processor has no such instructions, and where its compiler has the type all
// the same (clang for WebAssembly), the product is a call of a routine of the compiler's own.
inline Wide multiplyWide(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__) && __SIZEOF_POINTER__ == 8
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
  const std::uint64_t aLow = a & 0xFFFFFFFF, aHigh = a >> 32;
  const std::uint64_t bLow = b & 0xFFFFFFFF, bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow;
  const std::uint64_t highLow = aHigh * bLow;
  const std::uint64_t lowHigh = aLow * bHigh;
  const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFF) + (lowHigh & 0xFFFFFFFF);
  return {aHigh * bHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
          (middle << 32) | (lowLow & 0xFFFFFFFF)};
#endif
}

}  // namespace software_x87
