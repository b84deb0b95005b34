// The word that the block operations (platform/memory_routines.h) move with one step of a string
// instruction on x86-64, the suffix that names that width in the instruction (movsq, stosq) and
// the letter before the name of a register of that width (rsp, rbp).
// Scanning a word (processor/word_at_a_time.h) counts its trailing zeros with bsf.
#pragma once

#include <cstdint>

using MachineWord = std::uint64_t;
#define MACHINE_WORD_SUFFIX "q"
#define MACHINE_WORD_REGISTER_PREFIX "r"
inline constexpr bool CountsTrailingZeros = true;
