// FCOM and FUCOM.
#include "platform/software_x87/classification.h"
#include "platform/software_x87/common_cases.h"

namespace software_x87 {

namespace {

// A value of no NaN as a 128-bit integer that orders as the values do: its magnitude's exponent
// above its significand (both of the zeros 0), negated in two's complement when negative.
// `exponent` is the one of the value: for a denormal, 1.
struct Ordered {
  std::int64_t high;
  std::uint64_t low;
};
inline Ordered ordered(Value v, std::uint64_t exponent) {
  const std::uint64_t flip = 0 - static_cast<std::uint64_t>(isNegative(v));
  return {static_cast<std::int64_t>((exponent ^ flip) + (flip & (v.significand == 0))),
          (v.significand ^ flip) - flip};
}
inline Relation relation(Ordered a, Ordered b) {
  if (a.high != b.high)
    return a.high < b.high ? Relation::Less : Relation::Greater;
  return a.low == b.low ? Relation::Equal : a.low < b.low ? Relation::Less : Relation::Greater;
}

// Operands of which one at least is no ordinary one: whether they are unordered, raising what
// that raises; else the denormal operand exception, and the exponents of their values (a
// denormal's, and a pseudo-denormal's, is 1).
[[gnu::cold, gnu::noinline]] bool unordered(Value a, Value b, bool quiet, std::uint16_t& raised,
                                            std::uint64_t& aExponent, std::uint64_t& bExponent) {
  const Class ca = classify(a), cb = classify(b);
  if (isNaNOrUnsupported(ca) || isNaNOrUnsupported(cb)) {
    const bool signalling = ca == Class::SignallingNaN || ca == Class::Unsupported ||
                            cb == Class::SignallingNaN || cb == Class::Unsupported;
    if (signalling || !quiet)
      raised |= FpuInvalid;
    return true;
  }
  if (ca == Class::Denormal || cb == Class::Denormal)
    raised |= FpuDenormal;
  aExponent |= ca == Class::Denormal;
  bExponent |= cb == Class::Denormal;
  return false;
}

}  // namespace

Relation compareWith(Value a, Value b, bool quiet, std::uint16_t& raised) {
  std::uint64_t aExponent = exponentOf(a), bExponent = exponentOf(b);
  if (!isOrdinary(a) || !isOrdinary(b)) [[unlikely]] {  // an ordinary one raises nothing
    if (unordered(a, b, quiet, raised, aExponent, bExponent))
      return Relation::Unordered;
  }
  return relation(ordered(a, aExponent), ordered(b, bExponent));
}

Relation compare(Value a, Value b, std::uint16_t& raised) {
  return compareWith(a, b, false, raised);
}

Relation compareQuiet(Value a, Value b, std::uint16_t& raised) {
  return compareWith(a, b, true, raised);
}

}  // namespace software_x87
