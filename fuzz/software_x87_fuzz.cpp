// The software x87 unit against the processor's x87 on operands that the fuzzer chooses.
//
// Input layout (shorter inputs are ignored): the operation (byte modulo the number of
// operations), the ten bytes of a, the ten bytes of b (as they lie in memory), and eight bytes of
// the integer or double operand.
//
// Invariant checked on every input: with every exception masked, the unit's result and the
// exception flags it raised are the x87's, bit for bit.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "support/software_x87_referee.h"

namespace {

using namespace test_kit::referee;

constexpr std::size_t InputSize = 1 + 10 + 10 + 8;  // -max_len below

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::addDefaultFlags(argc, argv, {"-max_len=29"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < InputSize)
    return 0;
  const Operation& operation = operations()[data[0] % operations().size()];
  Operands operands;
  std::memcpy(&operands.a, data + 1, 10);
  std::memcpy(&operands.b, data + 11, 10);
  std::memcpy(&operands.bits, data + 21, 8);
  const Outcome x87 = onX87(operation, operands, MaskedControl);
  const Outcome unit = onUnit(operation, operands);
  if (!agree(operation, operands, x87, unit))
    fuzzing::fail("the unit differs from the x87", "%s",
                  describe(operation, operands, x87, unit).c_str());
  return 0;
}
