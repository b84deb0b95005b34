// The operations of the software x87 unit beside the x87 instructions that they stand for, each
// with the family of its operands: the table that the referee runs.
#pragma once

#include <cstdint>
#include <span>

#include "platform/software_x87/software_x87.h"
#include "support/software_x87_operands.h"

namespace test_kit::referee {

// A result: an 80-bit value, or the bits of an integer, a double or a Relation; and the
// exception flags raised.
struct Outcome {
  software_x87::Value value{};
  std::uint64_t bits = 0;
  std::uint16_t flags = 0;
  bool operator==(const Outcome&) const = default;
};

// What sets an operation apart in the comparisons.
enum class Trait {
  None,
  // Exact for every operand, raising nothing: it never faults.
  RaisesNothing,
  // The x87 takes a double operand from memory as it lies there; the unit composes the double's
  // load and the operation (see agree in support/software_x87_referee.h).
  DoubleFromMemory,
};

// One operation of the unit beside the x87 instruction that it stands for, and its operands.
// The x87 form runs under the control word given, whose rounding control it sets as it needs,
// and returns the status word; the unit form ORs the flags it raises into the outcome's.
struct Operation {
  const char* name;
  std::uint16_t (*x87)(const Operands&, std::uint16_t controlWord, Outcome&);
  void (*unit)(const Operands&, Outcome&);
  Operands (OperandSource::*draw)();
  Trait trait = Trait::None;
};

inline Operands OperandSource::next(const Operation& operation) {
  return (this->*operation.draw)();
}

// Every operation of the unit, and those that the x87 code of the system uses in another form:
// the reversed ones (FSUBR, FDIVR: b - a, b / a) and those with an operand in memory (FADD and
// FMUL of a double, FIADD of an int32), against the unit's operations composed. An operation's
// place is fixed: it seeds the operation's operands.
std::span<const Operation> operations();

// The x87 under `controlWord` with its rounding control set to what the operation needs (the
// masks as given), and the unit. The unit is the one that the program links: the library with
// the processor's instructions, or the one with the fallbacks alone.
Outcome onX87(const Operation& operation, const Operands& operands, std::uint16_t controlWord);
Outcome onUnit(const Operation& operation, const Operands& operands);

}  // namespace test_kit::referee
