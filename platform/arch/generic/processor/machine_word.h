// The processor's word where its own folder names none: the width of an address, which is that
// of the general registers on every processor the system is built for. The block operations
// (processor/memory_routines.h) move whole words of it. UnalignedWordAccess says whether a word
// may be read or written at any address as cheaply as at an aligned one; where it may not, or
// where a misaligned access traps, the words are taken at aligned addresses only.
#pragma once

#include <cstdint>

using MachineWord = std::uintptr_t;
inline constexpr bool UnalignedWordAccess = false;
