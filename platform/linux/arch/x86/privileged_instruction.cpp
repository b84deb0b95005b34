// Whether the instruction behind a general-protection fault is one that only the kernel may
// execute: HLT, CLI, STI, port I/O, and the system instructions behind 0F, after any prefixes. An
// instruction of more than fifteen bytes is none: it faulted for its length. The decoder reads x86
// instructions as far as that decision needs.
#include "platform/linux/privileged_instruction.h"

#include "processor/instruction_prefixes.h"

namespace {

// The bytes that may stand before an instruction's opcode, which the decoder passes over. The
// legacy prefixes are the same on every x86 processor: the segment overrides, the operand and
// address size, LOCK, REPNE and REP.
bool isLegacyPrefix(std::uint8_t byte) {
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

// The legacy prefixes, and on a processor that has them the REX prefixes 40-4F.
bool isInstructionPrefix(std::uint8_t byte) {
  return isLegacyPrefix(byte) || (HasRexPrefixes && (byte & 0xF0) == 0x40);
}

// The longest instruction the processor executes; a longer one is a general-protection fault in
// itself, whatever its opcode.
constexpr int LongestInstruction = 15;

}  // namespace

// The bytes are read one at a time and only as far as the decision needs, never past the
// fifteenth: each byte read then belongs to the instruction that faulted, which the processor has
// fetched, so it is readable even where the instruction ends right before an unmapped page. (A
// fault in here, on the handler's own stack, would end the process with no report.)
bool isPrivilegedInstruction(std::uintptr_t address) {
  const auto* const bytes = reinterpret_cast<const std::uint8_t*>(address);
  int i = 0;
  while (i < LongestInstruction && isInstructionPrefix(bytes[i]))
    ++i;
  if (i == LongestInstruction)
    return false;
  const std::uint8_t op = bytes[i];
  if (op == 0xF4 || op == 0xFA || op == 0xFB)
    return true;
  if ((op >= 0xE4 && op <= 0xE7) || (op >= 0xEC && op <= 0xEF) || (op >= 0x6C && op <= 0x6F))
    return true;
  if (op != 0x0F || i + 1 == LongestInstruction)
    return false;
  switch (bytes[i + 1]) {
    case 0x06:
    case 0x08:
    case 0x09:
    case 0x20:
    case 0x21:
    case 0x22:
    case 0x23:
    case 0x30:
    case 0x32:
    case 0x35:
      return true;
    default:
      return false;
  }
}
