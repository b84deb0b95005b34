// The software x87 unit beside the processor's x87: each operation of the unit run on the same
// operands as the x87 instruction that it stands for, and the two results and exception flags
// compared bit for bit. Operands come in families drawn at random: arbitrary bit patterns, values
// at the edges of the formats and of rounding, and the encodings the x87 treats specially.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/software_x87/software_x87.h"
#include "platform/x87.h"

namespace test_kit::referee {

enum class Operation {
  Add,
  Subtract,
  Multiply,
  Divide,
  Compare,
  CompareQuiet,
  LoadInt32,
  LoadInt64,
  StoreInt32,
  StoreInt64,
  TruncateInt32,
  TruncateInt64,
  LoadFloat,
  LoadDouble,
  StoreDouble,
  RoundToNearest,
  RoundTowardZero,
  Negate,
  Absolute,
};
inline constexpr int OperationCount = 19;

const char* operationName(Operation operation);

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

// The x87 under `controlWord` with its rounding control set to what the operation needs (the
// masks as given); the flags are those raised by this operation alone.
Outcome onX87(Operation operation, const Operands& operands, std::uint16_t controlWord);
Outcome onUnit(Operation operation, const Operands& operands);

// The control word with every exception masked, which makes the two comparable.
inline constexpr std::uint16_t MaskedControl = FpuControlDefault | FpuAllExceptions;
static_assert(MaskedControl == 0x133F);

std::string describe(Operation operation, const Operands& operands, const Outcome& x87,
                     const Outcome& unit);

// Operands drawn from the families, the same for the same seed.
class OperandSource {
 public:
  explicit OperandSource(std::uint64_t seed) : state_(seed) {}
  Operands next(Operation operation);

 private:
  std::uint64_t random();
  std::uint64_t below(std::uint64_t bound) { return random() % bound; }
  std::int32_t exponentNear();
  std::uint64_t significand();
  software_x87::Value operand();
  software_x87::Value integerRangeOperand(int bits);
  software_x87::Value doubleRangeOperand();
  std::uint64_t integerOperand(int bits);
  std::uint64_t doubleOperand();
  std::uint64_t floatOperand();
  software_x87::Value relatedOperand(Operation operation, software_x87::Value a);

  std::uint64_t state_;
};

struct Tally {
  std::uint64_t cases = 0;
  std::uint64_t differences = 0;
  std::vector<std::string> firstDifferences;  // at most `keep` of them
};

// `count` cases of the operation from `source`, masked, compared.
void referee(Operation operation, OperandSource& source, std::uint64_t count, Tally& tally,
             std::size_t keep = 10);

}  // namespace test_kit::referee
