// The software x87 unit refereed by the processor's x87: every operation on a million operands
// from the families (support/software_x87_referee.h), results and flags bit for bit; and the
// exceptions that the program's control word makes faults are those on which the x87 faults.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/x87/x87.h"
#include "support/fpu_faults.h"
#include "support/software_x87_referee.h"

namespace {

using test_kit::referee::MaskedControl;
using test_kit::referee::Operation;
using test_kit::referee::OperationCount;

constexpr std::uint64_t CasesPerOperation = 1'000'000;

class Referee : public testing::TestWithParam<Operation> {};

TEST_P(Referee, MatchesTheX87BitForBit) {
  test_kit::referee::OperandSource source(0x5EED0000 + static_cast<std::uint64_t>(GetParam()));
  test_kit::referee::Tally tally;
  test_kit::referee::referee(GetParam(), source, CasesPerOperation, tally);
  EXPECT_EQ(tally.differences, 0u);
  for (const std::string& difference : tally.firstDifferences)
    ADD_FAILURE() << difference;
}

// Under the program's control word, an operation faults on the x87 exactly when the unit
// raises an exception that the word leaves unmasked.
TEST_P(Referee, FaultsWhereTheControlWordUnmasks) {
  test_kit::referee::OperandSource source(0xFA0170000 + static_cast<std::uint64_t>(GetParam()));
  int mismatches = 0, faults = 0;
  for (int i = 0; i < 20'000; ++i) {
    const test_kit::referee::Operands operands = source.next(GetParam());
    const auto unit = test_kit::referee::onUnit(GetParam(), operands);
    const bool unitFaults = software_x87::unmaskedExceptions(FpuControlDefault, unit.flags) != 0;
    const bool x87Completes = test_kit::completesUnder(FpuControlDefault, [&] {
      test_kit::referee::onX87(GetParam(), operands, FpuControlDefault);
    });
    faults += !x87Completes;
    if (unitFaults == x87Completes && ++mismatches <= 10) {
      const auto masked = test_kit::referee::onX87(GetParam(), operands, MaskedControl);
      ADD_FAILURE() << (unitFaults ? "unit faults, x87 does not: " : "x87 faults, unit does not: ")
                    << test_kit::referee::describe(GetParam(), operands, masked, unit);
    }
  }
  EXPECT_EQ(mismatches, 0);
  // Loading an integer and changing the sign never fault; every other operation meets operands
  // that make it fault.
  const Operation op = GetParam();
  const bool neverFaults = op == Operation::LoadInt32 || op == Operation::LoadInt64 ||
                           op == Operation::Negate || op == Operation::Absolute;
  EXPECT_EQ(faults > 0, !neverFaults);
}

std::vector<Operation> everyOperation() {
  std::vector<Operation> operations;
  for (int i = 0; i < OperationCount; ++i)
    operations.push_back(static_cast<Operation>(i));
  return operations;
}

std::string operationName(const testing::TestParamInfo<Operation>& info) {
  std::string name = test_kit::referee::operationName(info.param);
  for (char& ch : name)
    if (ch == ' ')
      ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, Referee, testing::ValuesIn(everyOperation()),
                         operationName);

}  // namespace
