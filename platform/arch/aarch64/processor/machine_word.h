// The processor's word on aarch64, the width of its general registers: the block operations
// (processor/memory_routines.h, the generic ones) move whole words of it, and read them at any
// address, which aarch64 does for ordinary memory as fast as at an aligned one. Scanning a word
// (processor/word_at_a_time.h) counts its trailing zeros with rbit and clz.
#pragma once

#include <cstdint>

using MachineWord = std::uint64_t;
inline constexpr bool UnalignedWordAccess = true;
inline constexpr bool CountsTrailingZeros = true;
