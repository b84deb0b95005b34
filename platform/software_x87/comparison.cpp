// FCOM and FUCOM.
#include "platform/software_x87/common_cases.h"

namespace software_x87 {

Relation compareAny(Value a, Value b, bool quiet, std::uint16_t& raised) {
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
  // A denormal's value, and a pseudo-denormal's, has the exponent 1.
  return relation(ordered(a, exponentOf(a) | (ca == Class::Denormal)),
                  ordered(b, exponentOf(b) | (cb == Class::Denormal)));
}

Relation compare(Value a, Value b, std::uint16_t& raised) {
  Relation result;
  return compareOrdinary(a, b, result) ? result : compareAny(a, b, false, raised);
}

Relation compareQuiet(Value a, Value b, std::uint16_t& raised) {
  Relation result;
  return compareOrdinary(a, b, result) ? result : compareAny(a, b, true, raised);
}

}  // namespace software_x87
