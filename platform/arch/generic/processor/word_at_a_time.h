// Scanning a block a word at a time (processor/machine_word.h): a word tells at once whether any
// of its bytes is of interest, and which one comes first. Words are read at aligned addresses
// alone, so that none crosses a page or traps: the first word read may begin before the block,
// the last one end after it, and both lie on the pages that the block's own bytes lie on. The
// bytes of a word are taken first to last as the processor stores them, least significant first.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "processor/machine_word.h"

namespace memory_routines {

static_assert(std::endian::native == std::endian::little,
              "a word's first byte in memory is its least significant");

inline constexpr std::size_t WordBytes = sizeof(MachineWord);

// A word that may alias any object, as the bytes of a block may belong to any.
using AliasingWord [[gnu::may_alias]] = MachineWord;

// The word whose every byte is `byte`.
constexpr MachineWord repeatedByte(unsigned char byte) {
  return byte * (~MachineWord{0} / 0xFF);
}

// The position in its word of the first byte that `marks` marks: marks are the top bits of
// bytes, and only the lowest one counts. Without an instruction that counts trailing zeros, the
// lowest mark alone is moved to the bottom of its byte, 1 << 8k for byte k, and multiplies a word
// whose byte i holds WordBytes - 1 - i: the product is that word moved up k bytes, whose top
// byte holds k.
inline std::size_t firstMarkedByte(MachineWord marks) {
  if constexpr (CountsTrailingZeros) {
    return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
  } else {
    constexpr MachineWord countdown = [] {
      MachineWord word = 0;
      for (std::size_t i = 0; i < WordBytes; ++i)
        word |= static_cast<MachineWord>(WordBytes - 1 - i) << (8 * i);
      return word;
    }();
    return static_cast<std::size_t>((((marks & -marks) >> 7) * countdown) >> (8 * (WordBytes - 1)));
  }
}

// The first of the `count` bytes at `source` that, exclusive-ored with `pattern`'s byte, is below
// `limit` (at most 0x80), or null: with a pattern of zeros, the first byte below the limit; with
// a limit of 1, the first byte equal to the pattern's.
//
// Subtracting the limit from every byte of a word borrows out of the top bit of each byte below
// it that does not have its top bit set already, and of the bytes above such a byte that the
// borrow runs into: the lowest byte marked is exact, whatever follows it. The bytes of the first
// word that lie before the block are made 0xFF, which no byte test takes and which lends no
// borrow. The words past the first match, and those before the block, are read with it:
// AddressSanitizer, which would take the read for an overflow, does not check this routine.
// Inlined where it is called: a call would save a little size, and cost a run a noticeable share of
// its instructions (doc/benchmarks.md).
[[gnu::no_sanitize_address]] inline const unsigned char* findFirst(const void* source,
                                                                   std::size_t count,
                                                                   MachineWord pattern,
                                                                   unsigned char limit) {
  if (count == 0)
    return nullptr;
  const auto address = reinterpret_cast<std::uintptr_t>(source);
  const std::size_t offset = address % WordBytes;
  const auto* word = reinterpret_cast<const AliasingWord*>(address - offset);
  // The bytes from the first word read to the block's end, as many as there can be at most.
  std::size_t remaining = count > SIZE_MAX - offset ? SIZE_MAX : count + offset;
  MachineWord bytes = (*word ^ pattern) | ((MachineWord{1} << (8 * offset)) - 1);
  while (true) {
    const MachineWord marks = (bytes - repeatedByte(limit)) & ~bytes & repeatedByte(0x80);
    if (marks != 0) {
      const std::size_t at = firstMarkedByte(marks);
      return at < remaining ? reinterpret_cast<const unsigned char*>(word) + at : nullptr;
    }
    if (remaining <= WordBytes)
      return nullptr;
    remaining -= WordBytes;
    bytes = *++word ^ pattern;
  }
}

}  // namespace memory_routines
