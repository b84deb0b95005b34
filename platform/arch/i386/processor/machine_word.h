// The word that the block operations (platform/memory_routines.h) move with one step of a string
// instruction on i386, and the suffix that names that width in the instruction: movsl, stosl.
// Scanning a word (processor/word_at_a_time.h) counts its trailing zeros with bsf.
#pragma once

#include <cstdint>

using MachineWord = std::uint32_t;
#define MACHINE_WORD_SUFFIX "l"
inline constexpr bool CountsTrailingZeros = true;
