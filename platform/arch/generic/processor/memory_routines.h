// The block operations of platform/memory_routines.h for a processor without string
// instructions: loops over whole words (processor/machine_word.h), four at a time in a copy and
// eight in a fill where there are as many. Where the processor takes a word at any address at no
// cost (UnalignedWordAccess), the words start at the block's first byte; elsewhere the bytes before
// the destination's first aligned word go one at a time, and the forward copy reads a source of
// another alignment in aligned words as well, shifted into place (the copy from the last byte down
// takes such a source byte by byte). The system is compiled with -fno-tree-loop-distribute-patterns
// here (the processor's processor.cmake), so that the compiler never turns one of these loops back
// into a call of the C routine that it implements. Each routine is one copy in a program, called:
// inlined at every call of the system's, they made the program markedly larger and saved almost
// none of a run's instructions. Nor may the compiler clone one for the callers of a source file (a
// copy that returns nothing for those that drop the result): such clones, one a file, only made the
// programs larger. doc/benchmarks.md has the figures.
#pragma once

#include <cstddef>
#include <cstdint>

#include "processor/machine_word.h"
#include "processor/word_at_a_time.h"

namespace memory_routines {

// A word at any address, for the processors that read and write one there at no cost.
using UnalignedWord [[gnu::may_alias, gnu::aligned(1)]] = MachineWord;

// The word at `p`: at any address where the processor takes one there at no cost; elsewhere the
// callers align `p`, and the compiler is told so.
inline MachineWord loadWord(const unsigned char* p) {
  if constexpr (UnalignedWordAccess)
    return *reinterpret_cast<const UnalignedWord*>(p);
  else
    return *reinterpret_cast<const AliasingWord*>(p);
}
inline void storeWord(unsigned char* p, MachineWord word) {
  if constexpr (UnalignedWordAccess)
    *reinterpret_cast<UnalignedWord*>(p) = word;
  else
    *reinterpret_cast<AliasingWord*>(p) = word;
}

inline std::size_t bytesToAlignment(const void* address) {
  return (WordBytes - reinterpret_cast<std::uintptr_t>(address) % WordBytes) % WordBytes;
}

// Whether a block goes in whole words. Where words may lie anywhere, any block of a word or more
// does: the words start at its first byte, and one more word ends at its last byte, over the odd
// bytes that the whole words leave, so that no byte goes one at a time. Elsewhere the bytes
// before the destination's first aligned word go one at a time, and so do those after the last
// whole word: the block needs room for a word after the bytes that align it.
inline bool wordsFit(std::size_t count) {
  return count >= (UnalignedWordAccess ? 1 : 2) * WordBytes;
}

[[gnu::noinline, gnu::noclone]] inline void* fillBytes(void* destination, int value,
                                                       std::size_t count) {
  auto* d = static_cast<unsigned char*>(destination);
  const auto byte = static_cast<unsigned char>(value);
  if (wordsFit(count)) {
    const MachineWord pattern = repeatedByte(byte);
    if constexpr (UnalignedWordAccess) {
      storeWord(d + count - WordBytes, pattern);
      count -= count % WordBytes;
    } else {
      for (std::size_t head = bytesToAlignment(d); head > 0; --head, --count)
        *d++ = byte;
    }
    for (; count >= 8 * WordBytes; count -= 8 * WordBytes, d += 8 * WordBytes) {
      storeWord(d, pattern);
      storeWord(d + WordBytes, pattern);
      storeWord(d + 2 * WordBytes, pattern);
      storeWord(d + 3 * WordBytes, pattern);
      storeWord(d + 4 * WordBytes, pattern);
      storeWord(d + 5 * WordBytes, pattern);
      storeWord(d + 6 * WordBytes, pattern);
      storeWord(d + 7 * WordBytes, pattern);
    }
    for (; count >= WordBytes; count -= WordBytes, d += WordBytes)
      storeWord(d, pattern);
  }
  for (; count > 0; --count)
    *d++ = byte;
  return destination;
}

// Forward. moveBytes takes it too for a source that lies above an overlapping destination: every
// word is read before the words after it are written, and the last word, which the words before
// it may overwrite where words lie anywhere, is read first.
//
// Where words lie at aligned addresses only, a source whose alignment differs from the
// destination's is read in its own aligned words, each word written joining the last bytes of
// one to the first bytes of the next: the first word read may begin before the block and the
// last one end after it, on the pages of the block's own bytes (as findFirst reads them), so
// AddressSanitizer does not check this routine. A destination word lies at or below the source
// word that its first byte comes from, so an overlapping destination below the source overwrites
// no byte before it is read.
[[gnu::noinline, gnu::noclone, gnu::no_sanitize_address]] inline void* copyBytes(
    void* destination, const void* source, std::size_t count) {
  auto* d = static_cast<unsigned char*>(destination);
  const auto* s = static_cast<const unsigned char*>(source);
  if (wordsFit(count)) {
    unsigned char* const end = d + count;
    MachineWord last = 0;
    if constexpr (UnalignedWordAccess) {
      last = loadWord(s + count - WordBytes);
      count -= count % WordBytes;
    } else {
      for (std::size_t head = bytesToAlignment(d); head > 0; --head, --count)
        *d++ = *s++;
      // Leaves fewer bytes than a word, so that the loops below take none.
      if (const std::size_t offset = reinterpret_cast<std::uintptr_t>(s) % WordBytes; offset != 0) {
        const auto* word = reinterpret_cast<const AliasingWord*>(s - offset);
        const std::size_t lowShift = 8 * offset, highShift = 8 * (WordBytes - offset);
        for (MachineWord low = *word; count >= WordBytes;
             count -= WordBytes, d += WordBytes, s += WordBytes) {
          const MachineWord high = *++word;
          storeWord(d, low >> lowShift | high << highShift);
          low = high;
        }
      }
    }
    for (; count >= 4 * WordBytes; count -= 4 * WordBytes, d += 4 * WordBytes, s += 4 * WordBytes) {
      const MachineWord a = loadWord(s), b = loadWord(s + WordBytes),
                        c = loadWord(s + 2 * WordBytes), e = loadWord(s + 3 * WordBytes);
      storeWord(d, a);
      storeWord(d + WordBytes, b);
      storeWord(d + 2 * WordBytes, c);
      storeWord(d + 3 * WordBytes, e);
    }
    for (; count >= WordBytes; count -= WordBytes, d += WordBytes, s += WordBytes)
      storeWord(d, loadWord(s));
    if constexpr (UnalignedWordAccess)
      storeWord(end - WordBytes, last);
  }
  for (; count > 0; --count)
    *d++ = *s++;
  return destination;
}

// The copy from the last byte down, which a destination that starts inside its source needs:
// whole words only where a word never reads a byte that it has overwritten, that is where the
// destination lies a word or more above the source.
[[gnu::noinline, gnu::noclone]] inline void copyBytesDownward(void* destination, const void* source,
                                                              std::size_t count) {
  auto* d = static_cast<unsigned char*>(destination) + count;
  const auto* s = static_cast<const unsigned char*>(source) + count;
  if (static_cast<std::size_t>(d - s) >= WordBytes && count >= 2 * WordBytes &&
      (UnalignedWordAccess || bytesToAlignment(d) == bytesToAlignment(s))) {
    for (std::size_t tail = reinterpret_cast<std::uintptr_t>(d) % WordBytes; tail > 0;
         --tail, --count)
      *--d = *--s;
    for (; count >= WordBytes; count -= WordBytes) {
      d -= WordBytes;
      s -= WordBytes;
      storeWord(d, loadWord(s));
    }
  }
  while (count-- > 0)
    *--d = *--s;
}

// The first of `count` bytes that equals `value`, or null.
inline void* findByte(const void* source, int value, std::size_t count) {
  return const_cast<unsigned char*>(
      findFirst(source, count, repeatedByte(static_cast<unsigned char>(value)), 1));
}

}  // namespace memory_routines
