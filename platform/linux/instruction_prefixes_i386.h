// The bytes that may stand before an i386 instruction's opcode: the segment overrides, the
// operand and address size, LOCK, REPNE and REP. The decoder of privileged instructions
// (exception_codes.cpp) passes over them.
#pragma once

#include <cstdint>

inline bool isInstructionPrefix(std::uint8_t byte) {
  switch (byte) {
    case 0x26:
    case 0x2E:
    case 0x36:
    case 0x3E:
    case 0x64:
    case 0x65:
    case 0x66:
    case 0x67:
    case 0xF0:
    case 0xF2:
    case 0xF3:
      return true;
    default:
      return false;
  }
}
