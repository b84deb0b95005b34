// Whether the instruction behind an illegal-instruction fault on riscv64 is one that only a more
// privileged mode may execute. Such instructions are all of the SYSTEM major opcode (1110011) in
// a 32-bit word; a compressed 16-bit instruction (low bits other than 11) never is one.
//
// - The CSR accesses (funct3 other than 000 and 100) name the register in bits 31-20, whose bits
//   9-8 are the lowest mode that may access it: 00 is the user's, 01 the supervisor's, 10 the
//   hypervisor's, 11 the machine's.
// - Of the others (funct3 000), ECALL and EBREAK are the user's; the returns from a trap (SRET,
//   MRET), WFI, and the fences of the address translation (SFENCE.VMA and its kin) are not.
#include "platform/linux/privileged_instruction.h"

namespace {

// The field of `width` bits from bit `low` of the instruction word.
constexpr std::uint32_t field(std::uint32_t word, int low, int width) {
  return (word >> low) & ((std::uint32_t{1} << width) - 1);
}

constexpr std::uint32_t SystemOpcode = 0b1110011;
constexpr std::uint32_t FullWidthLowBits = 0b11;
constexpr std::uint32_t Ecall = 0x00000073, Ebreak = 0x00100073;

bool isPrivilegedSystemInstruction(std::uint32_t word) {
  if (field(word, 0, 7) != SystemOpcode)
    return false;
  const std::uint32_t funct3 = field(word, 12, 3);
  if (funct3 == 0b100)
    return false;
  if (funct3 != 0)
    return field(word, 28, 2) != 0;
  return word != Ecall && word != Ebreak;
}

}  // namespace

// The instruction is read in halfwords, as the processor fetches it: a compressed one may end
// its page, and code needs only 2-byte alignment.
bool isPrivilegedInstruction(std::uintptr_t address) {
  const auto* halfwords = reinterpret_cast<const std::uint16_t*>(address);
  if (field(halfwords[0], 0, 2) != FullWidthLowBits)
    return false;
  return isPrivilegedSystemInstruction(halfwords[0] | std::uint32_t{halfwords[1]} << 16);
}
