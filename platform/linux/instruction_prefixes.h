// The bytes that may stand before an instruction's opcode, which the decoder of privileged
// instructions (exception_codes.cpp) passes over. The legacy prefixes are the same on every x86
// processor: the segment overrides, the operand and address size, LOCK, REPNE and REP. What a
// processor adds to them lies in instruction_prefixes_<processor>.h, as isInstructionPrefix.
#pragma once

#include <cstdint>

inline bool isLegacyPrefix(std::uint8_t byte) {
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

#if defined(__i386__)
#include "platform/linux/instruction_prefixes_i386.h"
#elif defined(__x86_64__)
#include "platform/linux/instruction_prefixes_x86_64.h"
#else
#error "no instruction prefixes for this processor"
#endif
