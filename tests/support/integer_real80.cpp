#include "support/integer_real80.h"

#include <bit>

namespace test_kit {

namespace {

constexpr std::int32_t ExponentBias = 16383;
// The weight of a denormal's last bit, the finest any Real80 has.
constexpr std::int32_t LowestBitExponent = 1 - ExponentBias - 63;

// An exact intermediate result: the limbs (lowest first) times 2^exponent, plus less than one
// unit of the lowest limb when `sticky` says that non-zero bits below it were dropped. Whatever
// sets `sticky` keeps at least two bits below the 64 that the rounding keeps, so those dropped
// bits can only break a tie.
struct Wide {
  static constexpr int Limbs = 3;
  std::uint64_t limb[Limbs] = {};
  std::int32_t exponent = 0;
  bool sticky = false;
  bool negative = false;
};

int highestBit(const Wide& w) {
  for (int i = Wide::Limbs - 1; i >= 0; --i) {
    if (w.limb[i] != 0)
      return i * 64 + 63 - std::countl_zero(w.limb[i]);
  }
  return -1;
}

bool bitAt(const Wide& w, int position) {
  return position >= 0 && position < Wide::Limbs * 64 &&
         ((w.limb[position / 64] >> (position % 64)) & 1) != 0;
}

// The 64 bits from `position` (0 to 191) up; those above the top limb are zeros.
std::uint64_t bitsFrom(const Wide& w, int position) {
  const int index = position / 64;
  const int shift = position % 64;
  std::uint64_t bits = w.limb[index] >> shift;
  if (shift != 0 && index + 1 < Wide::Limbs)
    bits |= w.limb[index + 1] << (64 - shift);
  return bits;
}

// Whether any of the `count` lowest bits is set.
bool anyBitBelow(const Wide& w, int count) {
  for (int i = 0; i < Wide::Limbs && count > 0; ++i, count -= 64) {
    const std::uint64_t mask = count >= 64 ? ~0ULL : (1ULL << count) - 1;
    if ((w.limb[i] & mask) != 0)
      return true;
  }
  return false;
}

IntegerReal80 normalized(bool negative, std::int32_t exponent, std::uint64_t significand) {
  if (significand == 0)
    return {};
  const int shift = std::countl_zero(significand);
  return {negative, exponent - shift, significand << shift};
}

// The one rounding of every operation: to 64 significant bits, but never below the weight of a
// denormal's last bit; to nearest, ties to even. A carry out of the top bit moves the exponent.
IntegerReal80 rounded(const Wide& w) {
  const int top = highestBit(w);
  if (top < 0)
    return {};
  std::int32_t lowest = w.exponent + top - 63;
  if (lowest < LowestBitExponent)
    lowest = LowestBitExponent;
  const std::int32_t dropped = lowest - w.exponent;
  if (dropped <= 0)  // then top <= 63: the whole value lies in the lowest limb
    return normalized(w.negative, lowest, w.limb[0] << -dropped);
  if (dropped > Wide::Limbs * 64)  // below half the lowest weight
    return {};
  std::uint64_t significand;
  bool half;
  bool belowHalf;
  if (dropped < 64) {  // a product by ten: two limbs, read directly (halves the tests' time)
    significand = (w.limb[0] >> dropped) | (w.limb[1] << (64 - dropped));
    half = ((w.limb[0] >> (dropped - 1)) & 1) != 0;
    belowHalf = w.sticky || (w.limb[0] & ((1ULL << (dropped - 1)) - 1)) != 0;
  } else {
    significand = dropped < Wide::Limbs * 64 ? bitsFrom(w, dropped) : 0;
    half = bitAt(w, dropped - 1);
    belowHalf = w.sticky || anyBitBelow(w, dropped - 1);
  }
  if (half && (belowHalf || (significand & 1) != 0)) {
    if (++significand == 0) {
      significand = 1ULL << 63;
      ++lowest;
    }
  }
  return normalized(w.negative, lowest, significand);
}

// Divides in place by ten, 16 bits at a time so that each step is a 32-bit division by a
// constant, a multiplication on either processor; returns the remainder.
std::uint32_t divideByTen(Wide& w) {
  std::uint32_t remainder = 0;
  for (int i = Wide::Limbs - 1; i >= 0; --i) {
    std::uint64_t quotient = 0;
    for (int shift = 48; shift >= 0; shift -= 16) {
      const std::uint32_t part =
          remainder << 16 | (static_cast<std::uint32_t>(w.limb[i] >> shift) & 0xFFFF);
      quotient = quotient << 16 | part / 10;
      remainder = part % 10;
    }
    w.limb[i] = quotient;
  }
  return remainder;
}

// Adds `value * 2^position` into w (position below 128); the bits that fall below the lowest
// limb make it sticky.
void place(Wide& w, std::uint64_t value, int position) {
  if (position <= -64) {
    w.sticky = value != 0;
  } else if (position < 0) {
    w.limb[0] = value >> -position;
    w.sticky = (value << (64 + position)) != 0;
  } else {
    w.limb[position / 64] = value << (position % 64);
    if (position % 64 != 0)
      w.limb[position / 64 + 1] = value >> (64 - position % 64);
  }
}

void add(Wide& w, const Wide& addend) {
  std::uint64_t carry = 0;
  for (int i = 0; i < Wide::Limbs; ++i) {
    const std::uint64_t partial = w.limb[i] + addend.limb[i];
    const std::uint64_t total = partial + carry;
    carry = (partial < w.limb[i]) + (total < partial);
    w.limb[i] = total;
  }
}

// w - subtrahend, w being the larger.
void subtract(Wide& w, const Wide& subtrahend) {
  std::uint64_t borrow = 0;
  for (int i = 0; i < Wide::Limbs; ++i) {
    const std::uint64_t partial = w.limb[i] - subtrahend.limb[i];
    const std::uint64_t total = partial - borrow;
    borrow = (w.limb[i] < subtrahend.limb[i]) + (partial < borrow);
    w.limb[i] = total;
  }
}

int compareMagnitudes(const IntegerReal80& a, const IntegerReal80& b) {
  if (a.isZero() || b.isZero())
    return a.isZero() ? (b.isZero() ? 0 : -1) : 1;
  if (a.exponent != b.exponent)
    return a.exponent < b.exponent ? -1 : 1;
  if (a.significand != b.significand)
    return a.significand < b.significand ? -1 : 1;
  return 0;
}

}  // namespace

IntegerReal80 fromFields(const Real80Fields& fields) {
  const std::int32_t exponentField = fields.exponent == 0 ? 1 : fields.exponent;
  return normalized(fields.negative, exponentField - ExponentBias - 63, fields.significand);
}

Real80Fields toFields(const IntegerReal80& value) {
  if (value.isZero())
    return {value.negative, 0, 0};
  const std::int32_t exponentField = value.exponent + 63 + ExponentBias;
  if (exponentField >= 1)
    return {value.negative, static_cast<std::uint16_t>(exponentField), value.significand};
  return {value.negative, 0, value.significand >> (1 - exponentField)};
}

IntegerReal80 fromInt64(std::int64_t value) {
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return normalized(value < 0, 0, magnitude);
}

// 2^191 divided by ten `power` times: floor divisions in a row are the floor division by their
// product, and a remainder left at any of them makes the quotient sticky. Up to 10^-38 at least
// 64 bits and two more remain.
IntegerReal80 nearestTenToMinus(int power) {
  Wide w;
  w.limb[2] = 1ULL << 63;
  w.exponent = -191;
  for (int i = 0; i < power; ++i)
    w.sticky |= divideByTen(w) != 0;
  return rounded(w);
}

IntegerReal80 negated(IntegerReal80 value) {
  if (!value.isZero())
    value.negative = !value.negative;
  return value;
}

// The larger magnitude sits in the middle limb, 64 bits above the lowest, and the smaller is
// aligned to it: with the 64 bits below the larger one's last bit, even a subtraction that
// cancels the top bit keeps more than enough to round on.
IntegerReal80 sum(const IntegerReal80& a, const IntegerReal80& b) {
  if (b.isZero())
    return a;
  if (a.isZero())
    return b;
  const bool aLarger = compareMagnitudes(a, b) >= 0;
  const IntegerReal80& larger = aLarger ? a : b;
  const IntegerReal80& smaller = aLarger ? b : a;
  Wide w;
  w.limb[1] = larger.significand;
  w.exponent = larger.exponent - 64;
  w.negative = larger.negative;
  Wide aligned;
  place(aligned, smaller.significand, smaller.exponent - w.exponent);
  if (larger.negative == smaller.negative) {
    add(w, aligned);
    w.sticky = aligned.sticky;
  } else {
    subtract(w, aligned);
    if (aligned.sticky) {  // less than one unit more was to be taken away
      Wide unit;
      unit.limb[0] = 1;
      subtract(w, unit);
      w.sticky = true;
    }
  }
  return rounded(w);
}

IntegerReal80 difference(const IntegerReal80& a, const IntegerReal80& b) {
  return sum(a, negated(b));
}

// 8 m + 2 m.
IntegerReal80 timesTen(const IntegerReal80& value) {
  const std::uint64_t eight = value.significand << 3;
  Wide w;
  w.limb[0] = eight + (value.significand << 1);
  w.limb[1] = (value.significand >> 61) + (value.significand >> 63) + (w.limb[0] < eight);
  w.exponent = value.exponent;
  w.negative = value.negative;
  return rounded(w);
}

// m * 2^64 / 10 keeps 124 bits of the quotient.
IntegerReal80 dividedByTen(const IntegerReal80& value) {
  Wide w;
  w.limb[1] = value.significand;
  w.exponent = value.exponent - 64;
  w.negative = value.negative;
  w.sticky = divideByTen(w) != 0;
  return rounded(w);
}

IntegerReal80 integerPart(const IntegerReal80& value) {
  if (value.exponent >= 0)
    return value;
  if (value.exponent <= -64)
    return {};
  const std::uint64_t fractionBits = (1ULL << -value.exponent) - 1;
  return normalized(value.negative, value.exponent, value.significand & ~fractionBits);
}

IntegerReal80 fraction(const IntegerReal80& value) {
  if (value.exponent >= 0)
    return {};
  if (value.exponent <= -64)
    return value;
  const std::uint64_t fractionBits = (1ULL << -value.exponent) - 1;
  return normalized(value.negative, value.exponent, value.significand & fractionBits);
}

std::int64_t toInt64(const IntegerReal80& value) {
  const IntegerReal80 whole = integerPart(value);
  if (whole.isZero())
    return 0;
  if (whole.exponent + 63 >= 63)  // at least 2^63: -2^63 itself, or the integer indefinite
    return INT64_MIN;
  const auto magnitude = static_cast<std::int64_t>(whole.significand >> -whole.exponent);
  return whole.negative ? -magnitude : magnitude;
}

int compare(const IntegerReal80& a, const IntegerReal80& b) {
  const bool aNegative = a.negative && !a.isZero();
  const bool bNegative = b.negative && !b.isZero();
  if (aNegative != bNegative)
    return aNegative ? -1 : 1;
  const int magnitudes = compareMagnitudes(a, b);
  return aNegative ? -magnitudes : magnitudes;
}

}  // namespace test_kit
