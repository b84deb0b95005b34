// The two words that every active routine keeps on the stack, its frame record. A routine's frame
// address is the address of its record, on every processor; its frame pointer register holds
// that address or, where the calling convention places the record elsewhere, an address at
// FrameRecordOffset bytes from it (processor/frame_record.h). Frame pointer values, in registers
// and in the records' savedFrame, become frame addresses through frameOfPointer alone.
#pragma once

#include <cstdint>

#include "processor/frame_pointer.h"
#include "processor/frame_record.h"

struct FrameRecord {
  std::uintptr_t savedFrame;     // the caller's frame pointer; 0 for the main program
  std::uintptr_t returnAddress;  // where the caller continues
};

// The frame address of the routine whose frame pointer holds `pointer`; 0 for none.
inline std::uintptr_t frameOfPointer(std::uintptr_t pointer) {
  return pointer == 0 ? 0 : pointer + FrameRecordOffset;
}

// The frame address of the routine into which this is inlined (processor/frame_pointer.h says
// where the frame pointer comes from).
[[gnu::always_inline]] inline std::uintptr_t currentFrame() {
  return frameOfPointer(currentFramePointer());
}
