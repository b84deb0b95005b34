// The results of operations on NaNs and unsupported encodings, as the x87 chooses them, and the
// NaN that an invalid operation gives.
#pragma once

#include <cstdint>

#include "platform/software_x87/classification.h"

namespace software_x87 {

// The default NaN that an invalid operation gives ("real indefinite").
inline constexpr Value RealIndefinite = makeValue(true, ExponentSpecial, IntegerBit | QuietBit);

// The result of an operation with a NaN or unsupported operand among its one or two (the one
// given as both): an unsupported one or a signalling NaN is an invalid operation; the NaN with
// the larger significand wins, quieted (so a quiet NaN wins over a signalling one); of two equal
// significands, the positive one.
[[gnu::cold]] Value nanResult(Value a, Class ca, Value b, Class cb, std::uint16_t& raised);

}  // namespace software_x87
