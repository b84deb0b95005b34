// The call that ends right before a return address, as the symbol table reads it
// (support/symbols.cpp): JAL, one instruction word whose opcode is 1101111 and whose immediate,
// scattered over bits 31-12, is the distance to the target in bytes, signed and even, from the
// JAL itself.
#pragma once

#include <cstdint>
#include <cstring>

#include "processor/call_instruction.h"

namespace test_kit {

// The target of the call whose CallInstructionBytes bytes end at `end`, where `returnAddress` lies;
// 0 when they are no such call.
inline std::uint32_t callTargetEndingAt(const char* end, std::uint32_t returnAddress) {
  std::uint32_t word;
  std::memcpy(&word, end - 4, sizeof word);
  if ((word & 0x7F) != 0x6F)
    return 0;
  const std::uint32_t bits = ((word >> 31) & 1) << 20 | ((word >> 12) & 0xFF) << 12 |
                             ((word >> 20) & 1) << 11 | ((word >> 21) & 0x3FF) << 1;
  const auto distance = static_cast<std::int32_t>(bits << 11) >> 11;  // 21 bits, sign-extended
  return returnAddress - static_cast<std::uint32_t>(CallInstructionBytes) +
         static_cast<std::uint32_t>(distance);
}

}  // namespace test_kit
