#include "support/software_x87_operands.h"

#include <iterator>
#include <utility>

#include "platform/software_x87/nan_results.h"

namespace test_kit::referee {

namespace sx = software_x87;

namespace {

using sx::Value;

constexpr std::int32_t Bias = sx::ExponentBias;
constexpr std::int32_t Largest = sx::ExponentSpecial - 1;  // the exponent of the largest numbers
using sx::ExponentSpecial;
using sx::IntegerBit;
using sx::QuietBit;

// The exponents where something changes: the ends of the range, one, the integer limits, the
// double's normal and denormal limits.
constexpr std::int32_t ExponentAnchors[] = {
    0,           1,           2,           64,          Bias - 64,      Bias - 1,
    Bias,        Bias + 1,    Bias + 31,   Bias + 32,   Bias + 62,      Bias + 63,
    Bias + 64,   Bias - 1022, Bias - 1023, Bias - 1074, Bias - 1075,    Bias + 1023,
    Bias + 1024, Largest - 1, Largest,     Bias / 2,    Bias + Bias / 2};

Value withExponent(Value v, std::int32_t exponent) {
  if (exponent < 0)
    exponent = 0;
  if (exponent > Largest)
    exponent = Largest;
  return sx::makeValue(sx::isNegative(v), static_cast<std::uint16_t>(exponent), v.significand);
}

// A dividend that makes the quotient by `divisor` fall just short of halfway between two
// 64-bit significands: the top bits of divisor * (2q + 1).
std::uint64_t nearlyHalfwayDividend(std::uint64_t divisor, std::uint64_t q) {
  const unsigned __int128 product = static_cast<unsigned __int128>(divisor | IntegerBit) * q;
  const unsigned __int128 odd = (product << 1) + (divisor | IntegerBit);  // lost: the 129th bit
  const bool carried = (product >> 127) != 0;
  const std::uint64_t top = static_cast<std::uint64_t>(odd >> 64);
  return carried ? (top >> 1) | IntegerBit : (top & IntegerBit ? top : top << 1 | 1);
}

}  // namespace

std::int32_t OperandSource::exponentNear() {
  switch (below(4)) {
    case 0:
      return static_cast<std::int32_t>(1 + below(Largest));
    case 1:
      return Bias - 80 + static_cast<std::int32_t>(below(160));
    default: {
      const std::int32_t anchor = ExponentAnchors[below(std::size(ExponentAnchors))];
      const std::int32_t delta = below(4) == 0 ? static_cast<std::int32_t>(below(141)) - 70
                                               : static_cast<std::int32_t>(below(7)) - 3;
      const std::int32_t e = anchor + delta;
      return e < 1 ? 1 : e > Largest ? Largest : e;
    }
  }
}

// A significand with the integer bit set, often with few bits or with a rounding pattern at
// some position: exactly halfway, just below or just above it.
std::uint64_t OperandSource::significand() {
  switch (below(8)) {
    case 0:
    case 1:
      return random() | IntegerBit;
    case 2: {  // a short odd number at the top: exact sums and products, and ties
      const unsigned length = 1 + static_cast<unsigned>(below(64));
      return ((random() | 1 | (1ULL << (length - 1))) << (64 - length)) | IntegerBit;
    }
    case 3: {
      static constexpr std::uint64_t edges[] = {
          IntegerBit, ~0ULL, IntegerBit | 1, ~0ULL - 1, 0xC000000000000000, IntegerBit | 0x400};
      return edges[below(std::size(edges))];
    }
    default: {  // the bits below a position: halfway, below, above, none, all
      const unsigned position = 1 + static_cast<unsigned>(below(63));
      const std::uint64_t low = (1ULL << position) - 1, half = 1ULL << (position - 1);
      static constexpr int kinds = 5;
      const std::uint64_t patterns[kinds] = {half, half - 1, half + 1, 0, low};
      return ((random() & ~low) | patterns[below(kinds)] | IntegerBit);
    }
  }
}

Value OperandSource::operand() {
  const bool negative = below(2) == 0;
  switch (below(20)) {
    case 0:
    case 1: {  // any pattern at all
      const std::uint64_t high = random();
      return {random(), static_cast<std::uint16_t>(high)};
    }
    case 2:
      return sx::makeValue(negative, 0, significand() >> (1 + below(63)));  // denormal
    case 3:
      return sx::makeValue(negative, 0, significand());  // pseudo-denormal
    case 4:
      return sx::makeValue(negative, 0, 0);
    case 5:
      return sx::makeValue(negative, ExponentSpecial, IntegerBit);
    case 6: {  // NaNs: quiet, signalling, the indefinite
      switch (below(3)) {
        case 0:
          return sx::makeValue(negative, ExponentSpecial, significand() | QuietBit);
        case 1: {
          std::uint64_t s = significand() & ~QuietBit;
          return sx::makeValue(negative, ExponentSpecial, s == IntegerBit ? s | 1 : s);
        }
        default:
          return sx::RealIndefinite;
      }
    }
    case 7: {  // unsupported: unnormals, pseudo-infinities and pseudo-NaNs
      const std::uint64_t s = significand() & ~IntegerBit;
      const auto exponent =
          below(2) == 0 ? ExponentSpecial : static_cast<std::uint16_t>(exponentNear());
      return sx::makeValue(negative, exponent, below(4) == 0 ? 0 : s >> below(64));
    }
    default:
      return sx::makeValue(negative, static_cast<std::uint16_t>(exponentNear()), significand());
  }
}

// For two operands: b's exponent chosen so that a op b lands where rounding, underflow or
// overflow happen.
Value OperandSource::relatedOperand(Aim aim, Value a) {
  Value b = operand();
  const std::uint16_t eb = sx::exponentOf(b), ea = sx::exponentOf(a);
  if (ea == ExponentSpecial || eb == ExponentSpecial || below(2) == 0)
    return b;
  const std::int32_t delta = below(2) == 0 ? static_cast<std::int32_t>(below(141)) - 70
                                           : static_cast<std::int32_t>(below(7)) - 3;
  // The result's exponent aimed at: the underflow or the overflow threshold, or one.
  static constexpr std::int32_t targets[] = {0, 1, Largest, ExponentSpecial, Bias, -64};
  const std::int32_t target = targets[below(std::size(targets))];
  switch (aim) {
    case Aim::Sum:
      if (below(4) == 0)  // nearly a, for cancellation
        return sx::makeValue(sx::isNegative(b), ea,
                             a.significand + static_cast<std::uint64_t>(delta));
      return withExponent(b, ea + delta);
    case Aim::Product:
      return withExponent(b, target - ea + Bias + delta);
    case Aim::Quotient:
      return withExponent(b, ea - target + Bias + delta);
  }
  return b;
}

Value OperandSource::integerRangeOperand(int bits) {
  // Values up to a little beyond the integer's range, with each fraction pattern at the rounding
  // position (significand), and the limits themselves (exponent bits - 1 with the edge
  // significands).
  const bool negative = below(2) == 0;
  const std::int32_t exponent = Bias - 2 + static_cast<std::int32_t>(below(bits + 3));
  return sx::makeValue(negative, static_cast<std::uint16_t>(exponent), significand());
}

Value OperandSource::doubleRangeOperand() {
  const bool negative = below(2) == 0;
  static constexpr std::int32_t edges[] = {Bias - 1022, Bias - 1074, Bias + 1023, Bias};
  const std::int32_t e = edges[below(std::size(edges))] - 60 + static_cast<std::int32_t>(below(70));
  return sx::makeValue(negative, static_cast<std::uint16_t>(e), significand());
}

std::uint64_t OperandSource::integerOperand(int bits) {
  std::uint64_t n;
  switch (below(4)) {
    case 0:
      n = random();
      break;
    case 1:
      n = random() >> below(64);
      break;
    case 2: {
      const unsigned power = static_cast<unsigned>(below(64));
      n = (1ULL << power) + static_cast<std::uint64_t>(static_cast<std::int64_t>(below(5)) - 2);
      break;
    }
    default:
      n = significand() >> below(64);
      break;
  }
  if (below(2) == 0)
    n = 0 - n;
  return bits == 32
             ? static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(n)))
             : n;
}

std::uint64_t OperandSource::doubleOperand() {
  const std::uint64_t sign = below(2) == 0 ? 1ULL << 63 : 0;
  const std::uint64_t fraction = random() >> (12 + below(52));
  switch (below(5)) {
    case 0:
      return random();
    case 1:
      return sign | fraction;  // denormal or zero
    case 2:
      return sign | (0x7FFULL << 52) | (fraction >> below(2));  // infinity or NaN
    case 3:
      return sign | (static_cast<std::uint64_t>(below(4)) << 52) | (random() >> 12);
    default:
      return sign | (static_cast<std::uint64_t>(0x7FB + below(4)) << 52) | (random() >> 12);
  }
}

// The double with v's sign and top 53 significand bits, its exponent taken into the double's
// normal range: an operand whose sum or product with a lands where v would.
std::uint64_t OperandSource::doubleNear(Value v) {
  std::int32_t exponent = sx::exponentOf(v) - Bias + 1023;
  exponent = exponent < 1 ? 1 : exponent > 2046 ? 2046 : exponent;
  const std::uint64_t sign = sx::isNegative(v) ? 1ULL << 63 : 0;
  return sign | static_cast<std::uint64_t>(exponent) << 52 | (v.significand << 1) >> 12;
}

// The same families in the 32-bit format: denormals, infinities and NaNs, the extremes.
std::uint64_t OperandSource::floatOperand() {
  const std::uint32_t sign = below(2) == 0 ? 1U << 31 : 0;
  const auto fraction = static_cast<std::uint32_t>(random() >> (41 + below(23)));
  switch (below(5)) {
    case 0:
      return static_cast<std::uint32_t>(random());
    case 1:
      return sign | fraction;
    case 2:
      return sign | (0xFFU << 23) | (fraction >> below(2));
    default:
      return sign | (static_cast<std::uint32_t>(below(256)) << 23) | fraction;
  }
}

// The families, each for the operations that the header names.

Operands OperandSource::pair(Aim aim) {
  const Value a = operand();
  return {.a = a, .b = relatedOperand(aim, a)};
}

Operands OperandSource::withDouble(Aim aim) {
  const Value a = operand();
  return {.a = a, .bits = below(2) == 0 ? doubleNear(relatedOperand(aim, a)) : doubleOperand()};
}

Operands OperandSource::forSum() {
  return pair(Aim::Sum);
}

Operands OperandSource::forProduct() {
  return pair(Aim::Product);
}

Operands OperandSource::forQuotient() {
  Operands in = pair(Aim::Quotient);
  if (below(4) == 0)
    in.a.significand = nearlyHalfwayDividend(in.b.significand, significand());
  return in;
}

Operands OperandSource::forReversedQuotient() {
  Operands in = forQuotient();
  std::swap(in.a, in.b);
  return in;
}

Operands OperandSource::forSumWithDouble() {
  return withDouble(Aim::Sum);
}

Operands OperandSource::forProductWithDouble() {
  return withDouble(Aim::Product);
}

// Braced, the operands are drawn in the order written.
Operands OperandSource::forSumWithInt32() {
  return {.a = below(2) == 0 ? integerRangeOperand(32) : operand(), .bits = integerOperand(32)};
}

Operands OperandSource::forAnyValue() {
  return {.a = operand()};
}

Operands OperandSource::forInt32Store() {
  return {.a = below(2) == 0 ? integerRangeOperand(32) : operand()};
}

Operands OperandSource::forInt64Store() {
  return {.a = below(2) == 0 ? integerRangeOperand(64) : operand()};
}

Operands OperandSource::forDoubleStore() {
  return {.a = below(2) == 0 ? doubleRangeOperand() : operand()};
}

Operands OperandSource::forInt32Load() {
  return {.bits = integerOperand(32)};
}

Operands OperandSource::forInt64Load() {
  return {.bits = integerOperand(64)};
}

Operands OperandSource::forFloatLoad() {
  return {.bits = floatOperand()};
}

Operands OperandSource::forDoubleLoad() {
  return {.bits = doubleOperand()};
}

}  // namespace test_kit::referee
