// How far a code address that a frame record holds lies past its call: none. The host names a
// frame by the code offset of the call that it is in (processor/frame_pointer.h), not of the
// instruction after it.
#pragma once

#include <cstdint>

inline constexpr std::uintptr_t CallInstructionBytes = 0;
