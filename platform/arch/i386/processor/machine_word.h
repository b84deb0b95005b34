// The word that the block operations (platform/memory_routines.h) move with one step of a string
// instruction on i386, the suffix that names that width in the instruction (movsl, stosl) and
// the letter before the name of a register of that width (esp, ebp).
// Scanning a word (processor/word_at_a_time.h) counts its trailing zeros with bsf.
#pragma once

#include <cstdint>

using MachineWord = std::uint32_t;
#define MACHINE_WORD_SUFFIX "l"
#define MACHINE_WORD_REGISTER_PREFIX "e"
inline constexpr bool CountsTrailingZeros = true;
