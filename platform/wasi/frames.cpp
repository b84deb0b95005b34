// Frame records built from the host's view of the call stack (processor/frame_pointer.h). The
// records lie in one array, the innermost first, so that their addresses rise outward as the
// backtrace requires; each holds the code offset of the call in its caller, and its caller's
// record. The program's outermost routine, the one that runOnStack entered, has a saved frame of
// 0, as on every processor, so a walk ends there: the host's stack goes on below it, into the
// start-up and the host itself.
#include "platform/wasi/frames.h"

#include "platform/frame_record.h"
#include "platform/wasi/wasi.h"
#include "processor/stack_switch.h"

namespace {

// The innermost frames that the records hold. A deeper stack keeps these: the walk ends at the
// last one, as the report shows no more than a few hundred frames anyway.
constexpr wasi::Size FrameRoom = 512;

FrameRecord records[FrameRoom];
std::uint32_t offsets[FrameRoom + 1];

// How many of the host's frames lie below the program's outermost routine; 0 until runOnStack
// has entered it, when the records go on to the host's last frame.
wasi::Size framesBelowProgram = 0;

// The records of `total` frames whose code offsets begin at offsets[first] (the innermost
// routine's own position), of which at most the room's were written. The record of the routine at
// offsets[first + i] holds offsets[first + i + 1], where its caller called it.
std::uintptr_t buildRecords(wasi::Size first, wasi::Size total) {
  if (total <= first)  // a host that saw no frame of the program's
    return 0;
  wasi::Size written = total < FrameRoom + 1 ? total : FrameRoom + 1;
  wasi::Size program = total - first;  // the program's routines and those below them
  if (framesBelowProgram != 0 && framesBelowProgram < program)
    program -= framesBelowProgram;
  wasi::Size count = program < written - first ? program : written - first;
  // A trap's frames begin at offsets[0], so that as many offsets as records and one more were
  // written: the last is only a caller's.
  if (count > FrameRoom)
    count = FrameRoom;
  for (wasi::Size i = 0; i < count; ++i) {
    const wasi::Size caller = first + i + 1;
    records[i].returnAddress = caller < written ? offsets[caller] : 0;
    records[i].savedFrame = i + 1 < count ? reinterpret_cast<std::uintptr_t>(&records[i + 1]) : 0;
  }
  return reinterpret_cast<std::uintptr_t>(&records[0]);
}

}  // namespace

std::uintptr_t continuedFrame = 0;

// The host's first frame is this routine's own, at its call of the host; the records begin with
// its caller's.
std::uintptr_t currentFramePointer() {
  const wasi::Size total = wasi::stack_frames(offsets, FrameRoom + 1);
  return buildRecords(1, total);
}

// Below the caller (the routine that runs runOnStack) lie the frames that the host counts from
// it outward; this routine's own is not among them.
void markOutermostCaller() {
  framesBelowProgram = wasi::stack_frames(offsets, 0) - 1;
}

TrapSite trapSite() {
  const wasi::Size total = wasi::trap_frames(offsets, FrameRoom + 1);
  if (total == 0)
    return {0, 0};
  return {offsets[0], buildRecords(0, total)};
}
