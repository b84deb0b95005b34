// How the x87 takes an encoding as an operand: the class it gives it, and a finite value taken
// apart.
#pragma once

#include <cstdint>

#include "platform/software_x87/software_x87.h"

namespace software_x87 {

// Unsupported: a clear integer bit under a non-zero exponent (unnormals, pseudo-infinities,
// pseudo-NaNs), which is an invalid operand. Denormal includes the pseudo-denormals (zero
// exponent, integer bit set), which the x87 takes at the value they would have with exponent 1.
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

}  // namespace software_x87
