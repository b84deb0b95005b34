// Scanning a block a word at a time (processor/machine_word.h): a word tells at once whether any
// of its bytes is of interest, and only the word that holds one is looked at byte by byte. Words
// are read at aligned addresses alone, so that none crosses a page or traps, and none reaches
// past the end of the block: the bytes before the first aligned word, and those after the last
// whole one, are read one at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "processor/machine_word.h"

namespace memory_routines {

inline constexpr std::size_t WordBytes = sizeof(MachineWord);

// A word that may alias any object, as the bytes of a block may belong to any.
using AliasingWord [[gnu::may_alias]] = MachineWord;

// The word whose every byte is `byte`.
constexpr MachineWord repeatedByte(unsigned char byte) {
  return byte * (~MachineWord{0} / 0xFF);
}

// Whether any byte of `word` is below `limit` (at most 0x80): subtracting `limit` from every
// byte borrows out of the top bit of exactly the bytes below it, or of a byte above one that
// borrowed; a byte that had its top bit set already is not counted. The answer is exact for
// "any", though the marks past the first may be wrong, so the caller finds the byte itself.
constexpr bool holdsByteBelow(MachineWord word, unsigned char limit) {
  return ((word - repeatedByte(limit)) & ~word & repeatedByte(0x80)) != 0;
}

// The first of the `count` bytes at `source` for which `wanted(byte)` holds, or null. A whole
// word is skipped when `inWord(word)` says none of its bytes is wanted. The word that holds the
// first wanted byte is read whole, its bytes after that one included, which a caller that gives
// a count as large as it can (the length of a NUL-ended text) has not vouched for: they lie in
// the same aligned word, which memory has whole, but AddressSanitizer would take the read for
// an overflow, so it does not check this one.
template <typename ByteTest, typename WordTest>
[[gnu::no_sanitize_address]] inline const unsigned char* findFirst(const void* source,
                                                                   std::size_t count,
                                                                   ByteTest wanted,
                                                                   WordTest inWord) {
  const auto* p = static_cast<const unsigned char*>(source);
  for (; count > 0 && reinterpret_cast<std::uintptr_t>(p) % WordBytes != 0; --count, ++p)
    if (wanted(*p))
      return p;
  for (; count >= WordBytes && !inWord(*reinterpret_cast<const AliasingWord*>(p));
       count -= WordBytes, p += WordBytes) {
  }
  for (; count > 0; --count, ++p)
    if (wanted(*p))
      return p;
  return nullptr;
}

}  // namespace memory_routines
