// Scanning a block on WebAssembly: a byte at a time, as the module's size counts for more here
// than the speed of the few short scans that a run makes, over its command line. The routines of
// generic's, which scans a word at a time, with its word (processor/machine_word.h).
#pragma once

#include <cstddef>

#include "processor/machine_word.h"

namespace memory_routines {

// The word whose every byte is `byte`.
constexpr MachineWord repeatedByte(unsigned char byte) {
  return byte * (~MachineWord{0} / 0xFF);
}

// The first of the `count` bytes at `source` that, exclusive-ored with `pattern`'s byte, is below
// `limit`, or null: with a pattern of zeros, the first byte below the limit; with a limit of 1,
// the first byte equal to the pattern's.
inline const unsigned char* findFirst(const void* source, std::size_t count, MachineWord pattern,
                                      unsigned char limit) {
  const auto* byte = static_cast<const unsigned char*>(source);
  for (; count != 0; ++byte, --count)
    if (static_cast<unsigned char>(*byte ^ pattern) < limit)
      return byte;
  return nullptr;
}

}  // namespace memory_routines
