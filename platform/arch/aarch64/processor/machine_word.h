// The processor's word on aarch64, the width of its general registers: the block operations
// (processor/memory_routines.h) move whole words of it where both ends are aligned to it.
#pragma once

#include <cstdint>

using MachineWord = std::uint64_t;
