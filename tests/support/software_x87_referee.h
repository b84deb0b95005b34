// The software x87 unit beside the processor's x87: each operation of the unit run on the same
// operands as the x87 instruction that it stands for, and the two results and exception flags
// compared bit for bit. Operands come in families drawn at random: arbitrary bit patterns, values
// at the edges of the formats and of rounding, and the encodings the x87 treats specially.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/software_x87/software_x87.h"
#include "platform/x87/x87.h"

namespace test_kit::referee {

// The operands of one case: a and b for the 80-bit ones, `bits` for an integer or a double.
struct Operands {
  software_x87::Value a{};
  software_x87::Value b{};
  std::uint64_t bits = 0;
};

// A result: an 80-bit value, or the bits of an integer, a double or a Relation; and the
// exception flags raised.
struct Outcome {
  software_x87::Value value{};
  std::uint64_t bits = 0;
  std::uint16_t flags = 0;
  bool operator==(const Outcome&) const = default;
};

struct Operation;

// Operands drawn from the families, the same for the same seed. Each for* draws those of the
// operations named, aimed where their results round, underflow or overflow; next, those of the
// operation given.
class OperandSource {
 public:
  explicit OperandSource(std::uint64_t seed) : state_(seed) {}
  Operands next(const Operation& operation);

  Operands forSum();      // a + b, a - b, comparisons
  Operands forProduct();  // a * b
  Operands forQuotient();
  Operands forReversedQuotient();  // b / a
  Operands forSumWithDouble();     // a + a double
  Operands forProductWithDouble();
  Operands forSumWithInt32();
  Operands forAnyValue();  // a alone: sign changes
  Operands forInt32Store();
  Operands forInt64Store();  // and the rounding to an integer
  Operands forDoubleStore();
  Operands forInt32Load();
  Operands forInt64Load();
  Operands forFloatLoad();
  Operands forDoubleLoad();

 private:
  // Where b is aimed, for the result of a op b.
  enum class Aim { Sum, Product, Quotient };

  std::uint64_t random();
  std::uint64_t below(std::uint64_t bound) { return random() % bound; }
  std::int32_t exponentNear();
  std::uint64_t significand();
  software_x87::Value operand();
  software_x87::Value integerRangeOperand(int bits);
  software_x87::Value doubleRangeOperand();
  std::uint64_t integerOperand(int bits);
  std::uint64_t doubleOperand();
  std::uint64_t doubleNear(software_x87::Value v);
  std::uint64_t floatOperand();
  software_x87::Value relatedOperand(Aim aim, software_x87::Value a);
  Operands pair(Aim aim);        // a, and b aimed
  Operands withDouble(Aim aim);  // a, and a double aimed or not

  std::uint64_t state_;
};

// What sets an operation apart in the comparisons.
enum class Trait {
  None,
  // Exact for every operand, raising nothing: it never faults.
  RaisesNothing,
  // The x87 takes a double operand from memory as it lies there; the unit composes the double's
  // load and the operation (see agree).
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

// Every operation of the unit, and those that the x87 code of the system uses in another form:
// the reversed ones (FSUBR, FDIVR: b - a, b / a) and those with an operand in memory (FADD and
// FMUL of a double, FIADD of an int32), against the unit's operations composed. An operation's
// place is fixed: it seeds the operation's operands.
std::span<const Operation> operations();

// The x87 under `controlWord` with its rounding control set to what the operation needs (the
// masks as given), and the unit.
Outcome onX87(const Operation& operation, const Operands& operands, std::uint16_t controlWord);
Outcome onUnit(const Operation& operation, const Operands& operands);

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
