// The rounding of an exact result into a format, to nearest, ties to even, as the x87 rounds
// under the control word that the system loads: the bits below the format's kept as a sticky
// remainder, and the exceptions that rounding raises.
#pragma once

#include <cstdint>

#include "platform/software_x87/software_x87.h"
#include "platform/software_x87/wide.h"

namespace software_x87 {

// Shifted right by `count`, every bit shifted out ORed into bit 0 (the sticky bit), so that
// `low` still tells below, at and above half a unit.
Wide shiftRightSticky(Wide w, std::uint32_t count);

// Whether the rounding to nearest, ties to even, of high + low / 2^64 goes up.
inline bool roundsUp(Wide w) {
  return w.low > Half || (w.low == Half && (w.high & 1) != 0);
}

// A destination format: significand bits, and the least and greatest exponents of its normal
// numbers, in the 80-bit format's bias.
struct Format {
  int precision;
  std::int32_t minExponent;
  std::int32_t maxExponent;
};

inline constexpr Format Extended{64, 1, ExponentSpecial - 1};

// A result rounded into a format: `significand` holds its `precision` bits at the bottom, the
// leading one clear for a denormal (whose `exponent` is then minExponent); `overflow` means
// it is an infinity instead.
struct Rounded {
  std::int32_t exponent;
  std::uint64_t significand;
  bool overflow;
};

// significand (integer bit set) + below / 2^64, times 2^(exponent - ExponentBias - 63),
// rounded to nearest, ties to even, into the format, raising precision, underflow and overflow
// as the x87 does with them masked.
Rounded roundInto(const Format& format, std::int32_t exponent, Wide bits, std::uint16_t& raised);

// The same into the 80-bit format, encoded, at any exponent: out of line, for the general paths
// and for what the inline roundToExtended leaves, results that may underflow or overflow.
[[gnu::cold]] Value roundToExtendedAnywhere(bool negative, std::int32_t exponent, Wide bits,
                                            std::uint16_t& raised);

// The common case a few instructions long: an exponent that neither rounding nor its carry
// takes out of the normal range. Branch-free: the carry of an all-ones significand wraps it to
// zero, and the integer bit and the exponent's step come from that.
inline Value roundToExtended(bool negative, std::int32_t exponent, Wide bits,
                             std::uint16_t& raised) {
  if (static_cast<std::uint32_t>(exponent - 1) >= ExponentSpecial - 2) [[unlikely]]
    return roundToExtendedAnywhere(negative, exponent, bits, raised);
  const std::uint64_t up = (bits.low >> 63) & (((bits.low << 1) != 0) | bits.high);
  const std::uint64_t significand = bits.high + (up & 1);
  const bool carried = significand == 0;
  raised |= bits.low != 0 ? FpuPrecision : 0;
  return makeValue(negative, static_cast<std::uint16_t>(exponent + carried),
                   significand | (static_cast<std::uint64_t>(carried) << 63));
}

}  // namespace software_x87
