#include "platform/software_x87/real80.h"

#include <bit>

#include "platform/unit_faults.h"
#include "processor/call_instruction.h"

namespace {

// A freshly started unit's, until fpuReset loads the program's.
std::uint16_t controlWord = FpuControlInitial;

// The unmasked exceptions of the last store into a double, which wait for the next operation
// or waitForFpu, as the x87's wait for its next waiting instruction.
std::uint16_t pending = 0;

// Inlined into each operation, which has a frame of its own: the return address and the saved
// frame pointer of that frame are the call of the operation and the frame of its caller. An
// exception left pending strikes first, before the operation's own, and is taken off, so that
// a thread that continues does not meet it again.
[[gnu::always_inline]] inline void deliver(std::uint16_t raised) {
  std::uint16_t unmasked = pending;
  pending = 0;
  if (unmasked == 0)
    unmasked = software_x87::unmaskedExceptions(controlWord, raised);
  if (unmasked != 0) [[unlikely]] {
    const auto returnAddress = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
    const auto frame = static_cast<const std::uintptr_t*>(__builtin_frame_address(0));
    raiseUnitFault(unmasked, returnAddress - CallInstructionBytes, frame[0]);
  }
}

}  // namespace

Real80::Real80(double d) {
  std::uint16_t raised = 0;
  value = software_x87::fromDoubleBits(std::bit_cast<std::uint64_t>(d), raised);
  deliver(raised);
}

// The store waits for an exception left pending before it, and leaves its own pending.
Real80::operator double() const {
  deliver(0);
  std::uint16_t raised = 0;
  const std::uint64_t bits = software_x87::toDoubleBits(value, raised);
  pending = software_x87::unmaskedExceptions(controlWord, raised);
  return std::bit_cast<double>(bits);
}

namespace {

using software_x87::Relation;
using software_x87::Value;

// One operation of the unit on two operands, inlined into the operator that asks for it, from
// whose frame deliver reports.
[[gnu::always_inline]] inline Real80 operate(Value (*operation)(Value, Value, std::uint16_t&),
                                             Real80 a, Real80 b) {
  std::uint16_t raised = 0;
  const Real80 result = Real80::fromValue(operation(a.bits(), b.bits(), raised));
  deliver(raised);
  return result;
}

[[gnu::always_inline]] inline Relation relate(Relation (*comparison)(Value, Value, std::uint16_t&),
                                              Real80 a, Real80 b) {
  std::uint16_t raised = 0;
  const Relation relation = comparison(a.bits(), b.bits(), raised);
  deliver(raised);
  return relation;
}

}  // namespace

Real80 operator+(Real80 a, Real80 b) {
  return operate(software_x87::add, a, b);
}

Real80 operator-(Real80 a, Real80 b) {
  return operate(software_x87::subtract, a, b);
}

Real80 operator*(Real80 a, Real80 b) {
  return operate(software_x87::multiply, a, b);
}

Real80 operator/(Real80 a, Real80 b) {
  return operate(software_x87::divide, a, b);
}

bool operator<(Real80 a, Real80 b) {
  return relate(software_x87::compare, a, b) == Relation::Less;
}

bool operator<=(Real80 a, Real80 b) {
  const Relation relation = relate(software_x87::compare, a, b);
  return relation == Relation::Less || relation == Relation::Equal;
}

bool operator==(Real80 a, Real80 b) {
  return relate(software_x87::compareQuiet, a, b) == Relation::Equal;
}

void fpuReset(std::uint16_t word) {
  controlWord = word;
  pending = 0;
}

void waitForFpu() {
  deliver(0);
}

// Masked, the truncations raise nothing that could fault, and the unit keeps no flags.
Real80 TowardZero::integerPart(Real80 value) const {
  std::uint16_t ignored = 0;
  return Real80::fromValue(
      software_x87::roundToInteger(value.bits(), software_x87::Rounding::TowardZero, ignored));
}

Real80 TowardZero::fraction(Real80 value) const {
  std::uint16_t ignored = 0;
  return Real80::fromValue(
      software_x87::subtract(value.bits(), integerPart(value).bits(), ignored));
}

std::int64_t TowardZero::toInt64(Real80 value) const {
  std::uint16_t ignored = 0;
  return software_x87::toInt64(value.bits(), software_x87::Rounding::TowardZero, ignored);
}
