// The processor's word where its own folder names none: the width of an address, which is that
// of the general registers on every processor the system is built for. The block operations
// (processor/memory_routines.h) move whole words of it. UnalignedWordAccess says whether a word
// may be read or written at any address as cheaply as at an aligned one; where it may not, or
// where a misaligned access traps, the words are taken at aligned addresses only.
// CountsTrailingZeros says whether the processor counts a word's trailing zeros in an instruction
// or two; where it does not (a base instruction set without such an instruction), the compiler
// calls libgcc's __ctzdi2, some thirty instructions, and the scan of a word
// (processor/word_at_a_time.h) finds its first marked byte with a multiplication instead.
#pragma once

#include <cstdint>

using MachineWord = std::uintptr_t;
inline constexpr bool UnalignedWordAccess = false;
inline constexpr bool CountsTrailingZeros = false;
