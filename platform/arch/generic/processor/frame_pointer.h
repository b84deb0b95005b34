// The frame pointer of the running routine, where every routine keeps its frame record in memory
// and the frame pointer register points at it (or at FrameRecordOffset from it,
// processor/frame_record.h).
#pragma once

#include <cstdint>

// The frame pointer of the routine into which this is inlined.
[[gnu::always_inline]] inline std::uintptr_t currentFramePointer() {
  return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}
