// FCOM and FUCOM.
#include "platform/software_x87/parts.h"

namespace software_x87 {

namespace {

// -1, 0 or 1 as |a| is below, equal to or above |b|, for operands that are no NaN.
int compareMagnitudes(Value a, Class ca, Value b, Class cb) {
  if (ca == cb && (ca == Class::Zero || ca == Class::Infinity))
    return 0;
  if (ca == Class::Zero || cb == Class::Infinity)
    return -1;
  if (cb == Class::Zero || ca == Class::Infinity)
    return 1;
  const Unpacked ua = unpack(a), ub = unpack(b);
  if (ua.exponent != ub.exponent)
    return ua.exponent < ub.exponent ? -1 : 1;
  if (ua.significand != ub.significand)
    return ua.significand < ub.significand ? -1 : 1;
  return 0;
}

Relation compareWith(Value a, Value b, bool quiet, std::uint16_t& raised) {
  const Class ca = classify(a), cb = classify(b);
  if (isNaNOrUnsupported(ca) || isNaNOrUnsupported(cb)) {
    const bool signalling = ca == Class::SignallingNaN || ca == Class::Unsupported ||
                            cb == Class::SignallingNaN || cb == Class::Unsupported;
    if (signalling || !quiet)
      raised |= FpuInvalid;
    return Relation::Unordered;
  }
  if (ca == Class::Denormal || cb == Class::Denormal)
    raised |= FpuDenormal;
  const bool aNegative = isNegative(a) && ca != Class::Zero;
  const bool bNegative = isNegative(b) && cb != Class::Zero;
  if (aNegative != bNegative)
    return aNegative ? Relation::Less : Relation::Greater;
  const int magnitude = compareMagnitudes(a, ca, b, cb);
  if (magnitude == 0)
    return Relation::Equal;
  return (magnitude < 0) != aNegative ? Relation::Less : Relation::Greater;
}

}  // namespace

Relation compare(Value a, Value b, std::uint16_t& raised) {
  return compareWith(a, b, false, raised);
}

Relation compareQuiet(Value a, Value b, std::uint16_t& raised) {
  return compareWith(a, b, true, raised);
}

}  // namespace software_x87
