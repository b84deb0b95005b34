// The software x87 unit refereed by the processor's x87: every operation on a million operands
// from the families (support/software_x87_referee.h), results and flags bit for bit; and the
// exceptions that the program's control word makes faults are those on which the x87 faults.
// The unit is the build that the program links: unit_software_x87 the unit as it ships here,
// unit_software_x87_generic the unit with its fallbacks alone, as a processor without the
// instructions of the processor's folders ships it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/x87/x87.h"
#include "support/fpu_faults.h"
#include "support/software_x87_referee.h"

namespace {

using test_kit::referee::MaskedControl;
using test_kit::referee::Operation;
using test_kit::referee::operations;

constexpr std::uint64_t CasesPerOperation = 1'000'000;

// The parameter: the operation's place, which seeds its operands.
class Referee : public testing::TestWithParam<std::size_t> {
 protected:
  const Operation& operation() const { return operations()[GetParam()]; }
};

TEST_P(Referee, MatchesTheX87BitForBit) {
  test_kit::referee::OperandSource source(0x5EED0000 + GetParam());
  test_kit::referee::Tally tally;
  test_kit::referee::referee(operation(), source, CasesPerOperation, tally);
  EXPECT_EQ(tally.differences, 0u);
  for (const std::string& difference : tally.firstDifferences)
    ADD_FAILURE() << difference;
}

// Under the program's control word, an operation faults on the x87 exactly when the unit
// raises an exception that the word leaves unmasked.
TEST_P(Referee, FaultsWhereTheControlWordUnmasks) {
  test_kit::referee::OperandSource source(0xFA0170000 + GetParam());
  const Operation& op = operation();
  int mismatches = 0, faults = 0;
  for (int i = 0; i < 20'000; ++i) {
    const test_kit::referee::Operands operands = source.next(op);
    const auto unit = test_kit::referee::onUnit(op, operands);
    const bool unitFaults = software_x87::unmaskedExceptions(FpuControlDefault, unit.flags) != 0;
    const bool x87Completes = test_kit::completesUnder(
        FpuControlDefault, [&] { test_kit::referee::onX87(op, operands, FpuControlDefault); });
    faults += !x87Completes;
    if (unitFaults == x87Completes && ++mismatches <= 10) {
      const auto masked = test_kit::referee::onX87(op, operands, MaskedControl);
      ADD_FAILURE() << (unitFaults ? "unit faults, x87 does not: " : "x87 faults, unit does not: ")
                    << test_kit::referee::describe(op, operands, masked, unit);
    }
  }
  EXPECT_EQ(mismatches, 0);
  // An operation that raises nothing (loading an integer, changing the sign) never faults; every
  // other one meets operands that make it fault.
  EXPECT_EQ(faults > 0, op.trait != test_kit::referee::Trait::RaisesNothing);
}

std::string operationName(const testing::TestParamInfo<std::size_t>& info) {
  std::string name = operations()[info.param].name;
  for (char& ch : name)
    if (ch == ' ')
      ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, Referee,
                         testing::Range<std::size_t>(0, operations().size()), operationName);

}  // namespace
