// Whether the instruction behind an undefined-instruction fault on aarch64 is one that only the
// kernel may execute, decoded from the A64 encoding: every instruction is one 32-bit word.
//
// The system instructions (bits 31-22 = 1101010100) name in their op1 field the lowest exception
// level that may run them: 3 is EL0, the others (0 EL1, 4 and 5 EL2, 6 EL3) a privileged one.
// Their op0 field says which kind: 0 the hints, barriers and writes of PSTATE fields (CRn = 4),
// 1 the system instructions SYS and SYSL (cache and TLB maintenance, address translation), 2 and
// 3 the moves to and from system registers (MSR, MRS). Hints and barriers are EL0's whatever op1
// says, so an op0 of 0 counts only for the PSTATE writes.
#include "platform/linux/privileged_instruction.h"

namespace {

// The field of `width` bits from bit `low` of the instruction word.
constexpr std::uint32_t field(std::uint32_t word, int low, int width) {
  return (word >> low) & ((std::uint32_t{1} << width) - 1);
}

constexpr std::uint32_t SystemClass = 0b1101010100;
constexpr std::uint32_t Op1OfEl0 = 3;
constexpr std::uint32_t PstateWriteCrn = 4;

bool isPrivilegedSystemInstruction(std::uint32_t word) {
  if (field(word, 22, 10) != SystemClass)
    return false;
  const std::uint32_t op0 = field(word, 19, 2);
  const std::uint32_t op1 = field(word, 16, 3);
  const std::uint32_t crn = field(word, 12, 4);
  if (op0 == 0 && crn != PstateWriteCrn)
    return false;
  return op1 != Op1OfEl0;
}

// The calls to the hypervisor and the secure monitor (HVC, SMC: 11010100 000, imm16, 000, LL 2
// and 3), and the returns from an exception (ERET, ERETAA, ERETAB) and from debug state (DRPS).
bool isPrivilegedControlInstruction(std::uint32_t word) {
  const std::uint32_t exceptionCall = word & 0xFFE0001F;
  if (exceptionCall == 0xD4000002 || exceptionCall == 0xD4000003)
    return true;
  return word == 0xD69F03E0 || word == 0xD69F0BFF || word == 0xD69F0FFF || word == 0xD6BF03E0;
}

}  // namespace

// The instruction's word is read once: the processor has fetched it, so it is readable.
bool isPrivilegedInstruction(std::uintptr_t address) {
  const std::uint32_t word = *reinterpret_cast<const std::uint32_t*>(address);
  return isPrivilegedSystemInstruction(word) || isPrivilegedControlInstruction(word);
}
