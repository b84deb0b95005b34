// The prefixes of an i386 instruction (instruction_prefixes.h): the legacy ones alone.
#pragma once

#include <cstdint>

inline bool isInstructionPrefix(std::uint8_t byte) {
  return isLegacyPrefix(byte);
}
