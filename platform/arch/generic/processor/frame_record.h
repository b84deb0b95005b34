// Where a routine's frame record lies: at the address that its frame pointer holds, where the
// processor's own folder says nothing else.
#pragma once

#include <cstddef>

inline constexpr std::ptrdiff_t FrameRecordOffset = 0;
