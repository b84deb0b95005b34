// The call that ends right before a return address on x86, as the symbol table reads it
// (support/symbols.cpp): CALL with a 32-bit displacement (E8), relative to the return address.
#pragma once

#include <cstdint>
#include <cstring>

#include "processor/call_instruction.h"

namespace test_kit {

// The target of the call whose CallInstructionBytes bytes end at `end`, where `returnAddress`
// lies; 0 when they are no such call.
inline std::uint32_t callTargetEndingAt(const char* end, std::uint32_t returnAddress) {
  static_assert(CallInstructionBytes == 5);
  if (static_cast<unsigned char>(end[-5]) != 0xE8)
    return 0;
  std::int32_t displacement;
  std::memcpy(&displacement, end - 4, sizeof displacement);
  return returnAddress + static_cast<std::uint32_t>(displacement);
}

}  // namespace test_kit
