// The processor's word where it has no string instructions, the width of its general registers:
// the block operations (processor/memory_routines.h) move whole words of it where both ends are
// aligned to it.
#pragma once

#include <cstdint>

using MachineWord = std::uintptr_t;
