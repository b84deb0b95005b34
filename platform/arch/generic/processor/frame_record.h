// Where a routine's frame record lies: at the address that its frame pointer holds, as on x86
// (EBP or RBP) and aarch64 (X29).
#pragma once

#include <cstddef>

inline constexpr std::ptrdiff_t FrameRecordOffset = 0;
