// The frame pointer of the running routine on WebAssembly. Its call stack belongs to the engine,
// and memory holds no frame records: the host sees the stack, and the layer builds the records of
// the routines that are running from what it sees, at rising addresses, each holding the code
// offset of the call in its caller and its caller's record, the program's outermost routine a
// saved frame of 0 (platform/wasi/frames.cpp). The records stand until the next call of this,
// which rebuilds them: they serve the one walk that asked.
#pragma once

#include <cstdint>

// The frame pointer of the routine that calls this: a real call, never inlined (it lies in
// another file, which the program is not optimised across).
std::uintptr_t currentFramePointer();
