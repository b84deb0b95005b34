// The prefixes of an x86-64 instruction (instruction_prefixes.h): the legacy ones, and the REX
// prefixes 40-4F, which widen the operands and reach the registers R8-R15.
#pragma once

#include <cstdint>

inline bool isInstructionPrefix(std::uint8_t byte) {
  return isLegacyPrefix(byte) || (byte & 0xF0) == 0x40;
}
