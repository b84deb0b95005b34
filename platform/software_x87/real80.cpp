#include "platform/software_x87/real80.h"

#include <bit>

#include "platform/frame_record.h"
#include "platform/software_x87/common_cases.h"
#include "platform/unit_faults.h"
#include "processor/call_instruction.h"

namespace {

// A freshly started unit's, until fpuReset loads the program's.
std::uint16_t controlWord = FpuControlInitial;

// The exception flags of the status word: every exception raised since the last reset.
std::uint16_t flags = 0;

// The unmasked exceptions of the last store into a double, which wait for the next operation
// or waitForFpu, as the x87's wait for its next waiting instruction.
std::uint16_t pending = 0;

// The exceptions that the control word leaves unmasked, kept beside it: an operation's check is
// one AND.
std::uint16_t faulting = software_x87::unmaskedExceptions(FpuControlInitial, FpuAllExceptions);

// Who asked for an operation: the routine that called it (the operation itself faults), or, for
// a shared body, the routine that called the operator that called the body.
enum class Asker { OperationsCaller, OperatorsCaller };

// An exception left pending strikes first, before the operation's own, and is taken off, so
// that a thread that continues does not meet it again. The fault is reported at the call that
// `asker` names, with the frame of the routine that made it: the frame records, as every routine
// keeps one and the backtrace reads them, lead there from this routine's own, which the
// operation called (an operation or a shared body never ends in a tail call).
[[noreturn, gnu::cold, gnu::noinline]] void fault(std::uint16_t raised, Asker asker) {
  std::uint16_t unmasked = pending;
  pending = 0;
  if (unmasked == 0)
    unmasked = raised & faulting;
  const FrameRecord* record = reinterpret_cast<const FrameRecord*>(currentFrame());
  record = reinterpret_cast<const FrameRecord*>(frameOfPointer(record->savedFrame));
  if (asker == Asker::OperatorsCaller)
    record = reinterpret_cast<const FrameRecord*>(frameOfPointer(record->savedFrame));
  raiseUnitFault(unmasked, record->returnAddress - CallInstructionBytes, record->savedFrame);
}

// Inlined into each operation, which has a frame of its own.
[[gnu::always_inline]] inline void deliver(std::uint16_t raised,
                                           Asker asker = Asker::OperationsCaller) {
  flags |= raised;
  if (((raised & faulting) | pending) != 0) [[unlikely]]
    fault(raised, asker);
}

// The exceptions of an operation after which the x87 code runs no waiting instruction (a store, or
// the control-word load that ends a truncation): raised, and left pending where unmasked.
void leavePending(std::uint16_t raised) {
  flags |= raised;
  pending = raised & faulting;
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
  // Meeting an unmasked overflow or underflow, the x87 stores nothing, and so flags no inexact
  // result.
  if ((raised & faulting & (FpuOverflow | FpuUnderflow)) != 0)
    raised &= ~FpuPrecision;
  leavePending(raised);
  return std::bit_cast<double>(bits);
}

namespace {

namespace sx = software_x87;
using sx::Relation;
using sx::Value;

// The general routine where the common case, inline, gives no result. Its exceptions come back
// through a variable of their own, so that `raised` stays in a register.
template <typename Result>
[[gnu::always_inline]] inline Result orGeneral(bool common, Result result, std::uint16_t& raised,
                                               Result (*general)(Value, Value, bool,
                                                                 std::uint16_t&),
                                               Real80 a, Real80 b, bool variant) {
  if (!common) [[unlikely]] {
    std::uint16_t generalRaised = 0;
    result = general(a.bits(), b.bits(), variant, generalRaised);
    raised = generalRaised;
  }
  return result;
}

// Inlined into * and /, each of which delivers from its own frame.
[[gnu::always_inline]] inline Real80 productOrQuotient(Real80 a, Real80 b, bool dividing) {
  std::uint16_t raised = 0;
  Value result;
  const bool common = dividing ? sx::quotientOfNormals(a.bits(), b.bits(), raised, result)
                               : sx::productOfOrdinary(a.bits(), b.bits(), raised, result);
  result = orGeneral(common, result, raised, sx::multiplyOrDivideAny, a, b, dividing);
  deliver(raised);
  return Real80::fromValue(result);
}

// The bodies that two or three operators share, so that the program holds each once.
[[gnu::noinline]] Real80 sum(Real80 a, Real80 b, bool negateB) {
  std::uint16_t raised = 0;
  Value result;
  const bool common = sx::sumOfOrdinary(a.bits(), b.bits(), negateB, raised, result);
  result = orGeneral(common, result, raised, sx::addAny, a, b, negateB);
  deliver(raised, Asker::OperatorsCaller);
  return Real80::fromValue(result);
}

[[gnu::noinline]] Relation relate(Real80 a, Real80 b, bool quiet) {
  std::uint16_t raised = 0;
  const Relation relation = sx::compareWith(a.bits(), b.bits(), quiet, raised);
  deliver(raised, Asker::OperatorsCaller);
  return relation;
}

}  // namespace

Real80 operator+(Real80 a, Real80 b) {
  return sum(a, b, false);
}

Real80 operator-(Real80 a, Real80 b) {
  return sum(a, b, true);
}

Real80 operator*(Real80 a, Real80 b) {
  return productOrQuotient(a, b, false);
}

Real80 operator/(Real80 a, Real80 b) {
  return productOrQuotient(a, b, true);
}

bool operator<(Real80 a, Real80 b) {
  return relate(a, b, false) == Relation::Less;
}

bool operator<=(Real80 a, Real80 b) {
  const Relation relation = relate(a, b, false);
  return relation == Relation::Less || relation == Relation::Equal;
}

bool operator==(Real80 a, Real80 b) {
  return relate(a, b, true) == Relation::Equal;
}

void fpuReset(std::uint16_t word) {
  controlWord = word;
  faulting = software_x87::unmaskedExceptions(word, FpuAllExceptions);
  flags = 0;
  pending = 0;
}

// The x87 stores bit 6 of the control word set, bit 7 and bits 13 to 15 clear, whatever was loaded.
std::uint16_t fpuControlWord() {
  return (controlWord & 0x1F3F) | 0x0040;
}

// The x87 sets the error summary while an exception flag is set that the control word unmasks.
std::uint16_t fpuStatusWord() {
  const bool unmasked = (flags & faulting) != 0;
  return flags | (unmasked ? FpuErrorSummary : 0);
}

void waitForFpu() {
  deliver(0);
}

// Each truncation begins with a control-word load, at which a pending exception strikes; under
// every mask it raises nothing that could fault. integerPart and fraction end in FNCLEX.
Real80 TowardZero::integerPart(Real80 value) const {
  deliver(0);
  std::uint16_t ignored = 0;
  const Real80 whole = Real80::fromValue(
      software_x87::roundToInteger(value.bits(), software_x87::Rounding::TowardZero, ignored));
  flags = 0;
  return whole;
}

Real80 TowardZero::fraction(Real80 value) const {
  deliver(0);
  std::uint16_t ignored = 0;
  const software_x87::Value whole =
      software_x87::roundToInteger(value.bits(), software_x87::Rounding::TowardZero, ignored);
  const Real80 result = Real80::fromValue(software_x87::addAny(value.bits(), whole, true, ignored));
  flags = 0;
  return result;
}

std::int64_t TowardZero::toInt64(Real80 value) const {
  deliver(0);
  std::uint16_t raised = 0;
  const std::int64_t result =
      software_x87::toInt64(value.bits(), software_x87::Rounding::TowardZero, raised);
  leavePending(raised);
  return result;
}
