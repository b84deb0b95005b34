// The call that ends right before a return address, as the symbol table reads it
// (support/symbols.cpp): BL, one instruction word whose low 26 bits are the distance to the target
// in words, signed, from the BL itself.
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
  if ((word & 0xFC000000) != 0x94000000)
    return 0;
  const auto words = static_cast<std::int32_t>(word << 6) >> 6;  // imm26, sign-extended
  return returnAddress - static_cast<std::uint32_t>(CallInstructionBytes) +
         static_cast<std::uint32_t>(words) * 4;
}

}  // namespace test_kit
