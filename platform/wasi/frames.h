// The frame records that the layer builds from the host's view of the stack
// (processor/frame_pointer.h), for the running routine and for a trap.
#pragma once

#include <cstdint>

struct TrapSite {
  std::uint32_t instruction;  // the code offset at which the trap struck
  std::uintptr_t frame;       // the record of the routine that ran there
};

// The records of the stack on which the trap that is being delivered struck.
TrapSite trapSite();
