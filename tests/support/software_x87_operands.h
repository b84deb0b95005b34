// Operands for the software x87 unit's operations, drawn at random from families: arbitrary bit
// patterns, values at the edges of the formats and of rounding, and the encodings the x87 treats
// specially; the same for the same seed.
#pragma once

#include <cstdint>

#include "platform/software_x87/software_x87.h"
#include "support/seeded_random.h"

namespace test_kit::referee {

// The operands of one case: a and b for the 80-bit ones, `bits` for an integer or a double.
struct Operands {
  software_x87::Value a{};
  software_x87::Value b{};
  std::uint64_t bits = 0;
};

struct Operation;

// Each for* draws the operands of the operations named, aimed where their results round,
// underflow or overflow; next, those of the operation given, by the family that its entry in
// the table names (defined with the table's entries, support/software_x87_operations.h).
class OperandSource {
 public:
  explicit OperandSource(std::uint64_t seed) : random_(seed) {}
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

  std::uint64_t random() { return random_.next(); }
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

  SeededRandom random_;
};

}  // namespace test_kit::referee
