// The software x87 unit beside the processor's x87: each operation of the unit run on the same
// operands as the x87 instruction that it stands for (support/software_x87_operations.h), on
// operands drawn from the families (support/software_x87_operands.h), and the two results and
// exception flags compared bit for bit.
//
// The referee names the unit's operations and leaves them to the program's link: a program that
// runs it links one of the unit's two builds, platform_software_x87 (with the processor's own
// instructions, as the unit ships here) or platform_software_x87_generic (with the fallbacks
// alone, as it ships on processors without those instructions).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/x87/x87.h"
#include "support/software_x87_operations.h"

namespace test_kit::referee {

// The control word with every exception masked, which makes the two comparable.
inline constexpr std::uint16_t MaskedControl = FpuControlDefault | FpuAllExceptions;
static_assert(MaskedControl == 0x133F);

// Whether the unit agrees with the x87: the same outcome, but for the two differences that the
// composition of a double's load and an operation has from the x87's one instruction, where
// the x87 takes the double as it lies in memory. A signalling NaN double meets a's NaN before
// it is quieted (the composition quiets it first, so it may win where the x87's does not); the
// system never has one, since its doubles are stored by the unit, which stores no signalling
// NaN. A denormal double raises the denormal operand exception at the load even where a is a
// NaN or an unsupported encoding and the x87 raises none; the exception is masked in the
// system, and no flag is read.
bool agree(const Operation& operation, const Operands& operands, const Outcome& x87,
           const Outcome& unit);

std::string describe(const Operation& operation, const Operands& operands, const Outcome& x87,
                     const Outcome& unit);

struct Tally {
  std::uint64_t cases = 0;
  std::uint64_t differences = 0;
  std::vector<std::string> firstDifferences;  // at most `keep` of them
};

// `count` cases of the operation from `source`, masked, compared.
void referee(const Operation& operation, OperandSource& source, std::uint64_t count, Tally& tally,
             std::size_t keep = 10);

}  // namespace test_kit::referee
