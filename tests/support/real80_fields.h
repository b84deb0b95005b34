// Real80 values named by their fields: the edges of the format, and the fields as text for
// failure messages. A value is built with encodeReal80 (support/real80_encoding.h) and taken
// apart with decodeReal80.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "platform/real80.h"
#include "support/real80_encoding.h"

namespace test_kit {

inline constexpr std::uint64_t IntegerBit = 1ULL << 63;
inline constexpr std::uint16_t ExponentSpecial = Real80Fields::ExponentSpecial;

inline constexpr Real80Fields PlusZero{false, 0, 0};
inline constexpr Real80Fields MinusZero{true, 0, 0};
inline constexpr Real80Fields PlusInfinity{false, ExponentSpecial, IntegerBit};
inline constexpr Real80Fields MinusInfinity{true, ExponentSpecial, IntegerBit};
inline constexpr Real80Fields QuietNaN{false, ExponentSpecial, 0xC000000000000000};
inline constexpr Real80Fields SignallingNaN{false, ExponentSpecial, IntegerBit | 1};
// The x87's default NaN ("real indefinite"), the result of an invalid operation such as 0 * inf.
inline constexpr Real80Fields RealIndefinite{true, ExponentSpecial, 0xC000000000000000};
inline constexpr Real80Fields LargestNormal{false, ExponentSpecial - 1, ~0ULL};
inline constexpr Real80Fields SmallestNormal{false, 1, IntegerBit};
inline constexpr Real80Fields LargestDenormal{false, 0, IntegerBit - 1};
inline constexpr Real80Fields SmallestDenormal{false, 0, 1};

// The fields as a message shows them: "+ exp 0x3fff sig 0x8000000000000000".
std::string real80Text(const Real80Fields& fields);

}  // namespace test_kit

// GoogleTest shows a Real80Fields that a check compares through this.
void PrintTo(const Real80Fields& fields, std::ostream* out);
