/*
 * Picks the NaN an operation returns: an unsupported operand settles it at once, otherwise the
 * significands are compared as they came in, and the winner alone gets its quiet bit.
 */
#include "platform/software_x87/nan_results.h"

namespace software_x87 {

namespace {

Value quieted(Value v) {
  v.significand |= QuietBit;
  return v;
}

}  // namespace

Value nanResult(Value a, Class ca, Value b, Class cb, std::uint16_t& raised) {
  if (ca == Class::Unsupported || cb == Class::Unsupported) {
    raised |= FpuInvalid;
    return RealIndefinite;
  }
  if (ca == Class::SignallingNaN || cb == Class::SignallingNaN)
    raised |= FpuInvalid;
  const bool aNaN = ca == Class::QuietNaN || ca == Class::SignallingNaN;
  const bool bNaN = cb == Class::QuietNaN || cb == Class::SignallingNaN;
  if (aNaN && bNaN) {
    if (a.significand != b.significand)
      return quieted(a.significand > b.significand ? a : b);
    // Equal significands leave the sign alone to decide.
    return quieted(isNegative(a) ? b : a);
  }
  return quieted(aNaN ? a : b);
}

}  // namespace software_x87
