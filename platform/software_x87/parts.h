// What the operations of the software unit share: the classes of encodings, finite values
// taken apart, 128-bit intermediate results, and the rounding of a result into a format.
#pragma once

#include <bit>
#include <cstdint>

#include "platform/software_x87/software_x87.h"

namespace software_x87 {

// The default NaN that an invalid operation gives ("real indefinite").
inline constexpr Value RealIndefinite = makeValue(true, ExponentSpecial, IntegerBit | QuietBit);

// How the x87 takes an encoding as an operand. Unsupported: a clear integer bit under a
// non-zero exponent (unnormals, pseudo-infinities, pseudo-NaNs), which is an invalid operand.
// Denormal includes the pseudo-denormals (zero exponent, integer bit set), which the x87 takes
// at the value they would have with exponent 1.
enum class Class { Zero, Normal, Denormal, Infinity, QuietNaN, SignallingNaN, Unsupported };

Class classify(Value v);

inline bool isNaNOrUnsupported(Class c) {
  return c == Class::QuietNaN || c == Class::SignallingNaN || c == Class::Unsupported;
}
inline bool isFinite(Class c) {
  return c == Class::Normal || c == Class::Denormal;
}

// A finite non-zero value as significand * 2^(exponent - ExponentBias - 63), the integer bit
// set, the exponent unbounded (a denormal's lies below 1).
struct Unpacked {
  bool negative;
  std::int32_t exponent;
  std::uint64_t significand;
};

// Of a Normal or Denormal.
Unpacked unpack(Value v);

inline Value zero(bool negative) {
  return makeValue(negative, 0, 0);
}
inline Value infinity(bool negative) {
  return makeValue(negative, ExponentSpecial, IntegerBit);
}

// 128 bits: `high` is the significand's place, `low` the bits below it.
struct Wide {
  std::uint64_t high;
  std::uint64_t low;
};

inline constexpr std::uint64_t Half = 1ULL << 63;  // half a unit of `high`, in `low`

// Shifted right by `count`, every bit shifted out ORed into bit 0 (the sticky bit), so that
// `low` still tells below, at and above half a unit.
Wide shiftRightSticky(Wide w, std::uint32_t count);

// The compiler's 128-bit product where it has one (every 64-bit processor: one or two
// instructions), else in 32-bit halves, so that a 32-bit processor needs no 128-bit type.
inline Wide multiplyWide(std::uint64_t a, std::uint64_t b) {
#ifdef __SIZEOF_INT128__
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

// The result of an operation with a NaN or unsupported operand among its one or two (the one
// given as both): an
// unsupported one or a signalling NaN is an invalid operation; the NaN with the
// larger significand wins, quieted (so a quiet NaN wins over a signalling one); of two equal
// significands, the positive one.
[[gnu::cold]] Value nanResult(Value a, Class ca, Value b, Class cb, std::uint16_t& raised);

}  // namespace software_x87
