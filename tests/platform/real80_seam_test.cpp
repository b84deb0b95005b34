// What the unit shows of its state through platform/real80.h: the control word as the x87 stores
// it, and the exception flags and the error summary of the status word, raised by each operation,
// kept until a reset, cleared or kept by the truncations as the x87 code leaves them. Where the
// tests run on silicon, the x87 and the software unit are both held to these expectations.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/real80.h"
#include "support/fpu_faults.h"
#include "support/fpu_state.h"

// Every operand is read from, and every result stored to, memory that the calls between might
// use, so that each operation runs where it stands, once, between two reads of the status word.
Real80 operand;
Real80 kept;
volatile double keptDouble;

namespace {

constexpr std::uint16_t ControlAtStart = 0x037F;  // as after FNINIT
constexpr std::uint16_t Masked = FpuControlDefault | FpuAllExceptions;

// The part of the status word that every unit keeps.
std::uint16_t exceptionState() {
  return fpuStatusWord() & (FpuAllExceptions | FpuStackFault | FpuErrorSummary);
}

// 2^8192, exact: 2 squared 13 times. Its square overflows.
Real80 twoToThe8192() {
  Real80 power = opaque(Real80(2));
  for (int i = 0; i < 13; ++i)
    power = power * power;
  return power;
}

class Real80Seam : public testing::Test {
 protected:
  void TearDown() override { fpuReset(ControlAtStart); }
};

// Every bit that means something (masks, precision, rounding, infinity control) reads back as
// loaded; the reserved ones are the processor's (silicon sets bit 6, an emulated x87 may not).
TEST_F(Real80Seam, TheControlWordReadsBackAsLoaded) {
  constexpr std::uint16_t Defined = 0x1F3F;
  for (const std::uint16_t loaded : {FpuControlDefault, ControlAtStart, std::uint16_t{0xFFFF},
                                     std::uint16_t{0x0000}, std::uint16_t{0x0C00}}) {
    fpuReset(loaded);
    EXPECT_EQ(fpuControlWord() & Defined, loaded & Defined) << "loaded " << loaded;
  }
}

TEST_F(Real80Seam, EachExceptionRaisesItsFlagUntilAReset) {
  fpuReset(Masked);
  EXPECT_EQ(exceptionState(), 0);
  kept = opaque(Real80(1)) / 3;
  EXPECT_EQ(exceptionState(), FpuPrecision);
  const Real80 infinity = opaque(Real80(1)) / opaque(Real80(0));
  kept = infinity;
  EXPECT_EQ(exceptionState(), FpuPrecision | FpuZeroDivide);
  kept = infinity - infinity;
  EXPECT_EQ(exceptionState(), FpuPrecision | FpuZeroDivide | FpuInvalid);
  fpuReset(Masked);
  EXPECT_EQ(exceptionState(), 0);
  const Real80 huge = twoToThe8192();
  EXPECT_EQ(exceptionState(), 0);
  kept = huge * huge;
  EXPECT_EQ(exceptionState(), FpuOverflow | FpuPrecision);
  fpuReset(Masked);
  // 2^-8192 times a third of it lies among the denormals, inexact.
  const Real80 tiny = opaque(Real80(1)) / huge;
  EXPECT_EQ(exceptionState(), 0);
  kept = tiny * (tiny / 3);
  EXPECT_EQ(exceptionState(), FpuUnderflow | FpuPrecision);
  fpuReset(Masked);
  kept = kept * 2;
  EXPECT_EQ(exceptionState(), FpuDenormal);
}

// A flag that the control word leaves unmasked shows the error summary: the exception awaits
// delivery, which the reset here takes back before anything waits. Nothing the unit holds may
// be stored or loaded between: each such instruction of the x87 would deliver it.
TEST_F(Real80Seam, AnUnmaskedFlagShowsTheErrorSummary) {
  if constexpr (test_kit::StoresStrikeAtOnce) {
    // Where the compiler's own x87 instructions wait (support/fpu_state.h), each of the
    // exceptions below strikes at once, with its own code: the stores store nothing, and the
    // integer conversion's invalid operation, which the program's word unmasks again, strikes
    // right after it.
    using test_kit::completesUnder;
    using test_kit::FpuFaultCatcher;
    keptDouble = 1;
    EXPECT_FALSE(completesUnder(FpuControlDefault,
                                [] { keptDouble = static_cast<double>(twoToThe8192()); }));
    EXPECT_EQ(FpuFaultCatcher::caught().code, STATUS_FLOAT_OVERFLOW);
    EXPECT_FALSE(completesUnder(FpuControlDefault & ~FpuUnderflow, [] {
      keptDouble = static_cast<double>(opaque(Real80(1)) / twoToThe8192());
    }));
    EXPECT_EQ(FpuFaultCatcher::caught().code, STATUS_FLOAT_UNDERFLOW);
    EXPECT_EQ(keptDouble, 1);
    EXPECT_FALSE(completesUnder(FpuControlDefault, [] {
      const TowardZero truncation;
      keptDouble = static_cast<double>(truncation.toInt64(twoToThe8192()));
    }));
    EXPECT_EQ(FpuFaultCatcher::caught().code, STATUS_FLOAT_INVALID_OPERATION);
    return;
  }
  fpuReset(FpuControlDefault);
  // The store stores nothing when it meets the unmasked overflow: no inexact result is flagged.
  keptDouble = static_cast<double>(twoToThe8192());
  EXPECT_EQ(exceptionState(), FpuOverflow | FpuErrorSummary);
  fpuReset(FpuControlDefault & ~FpuUnderflow);
  keptDouble = static_cast<double>(opaque(Real80(1)) / twoToThe8192());
  EXPECT_EQ(exceptionState(), FpuUnderflow | FpuErrorSummary);
  fpuReset(FpuControlDefault);
  EXPECT_EQ(exceptionState(), 0);
  // The integer conversion runs masked and leaves its invalid operation flagged, which the
  // program's word unmasks again.
  const TowardZero truncation;
  const std::int64_t indefinite = truncation.toInt64(twoToThe8192());
  EXPECT_EQ(exceptionState(), FpuInvalid | FpuErrorSummary);
  fpuReset(FpuControlDefault);
  EXPECT_EQ(indefinite, INT64_MIN);
}

// The truncations that give a Real80 clear every flag, those raised before them too; the one
// that gives an integer adds its own.
TEST_F(Real80Seam, TheTruncationsClearOrKeepTheFlags) {
  fpuReset(Masked);
  const TowardZero truncation;
  operand = 10;
  kept = operand / 3;
  EXPECT_EQ(exceptionState(), FpuPrecision);
  kept = truncation.integerPart(kept);
  EXPECT_EQ(exceptionState(), 0);
  EXPECT_EQ(kept, 3);
  kept = operand / 3;
  EXPECT_EQ(exceptionState(), FpuPrecision);
  kept = truncation.fraction(kept);
  EXPECT_EQ(exceptionState(), 0);
  EXPECT_EQ(truncation.toInt64(operand), 10);
  EXPECT_EQ(exceptionState(), 0);
  operand = 2.5;
  EXPECT_EQ(truncation.toInt64(operand), 2);
  EXPECT_EQ(exceptionState(), FpuPrecision);
}

// The constant that nearestReciprocal gives is the unit's own quotient of 1 by the divisor, bit
// for bit: exact, rounded down and rounded up, small and wide divisors.
TEST_F(Real80Seam, TheNearestReciprocalIsTheUnitsQuotient) {
  struct Case {
    std::int64_t divisor;
    Real80 constant;
  };
  static constexpr Case cases[] = {
      {1, nearestReciprocal(1)},
      {2, nearestReciprocal(2)},
      {3, nearestReciprocal(3)},
      {7, nearestReciprocal(7)},
      {10, nearestReciprocal(10)},
      {1'000'000'000, nearestReciprocal(1'000'000'000)},
      {100'000'000'000'000, nearestReciprocal(100'000'000'000'000)},
      {1'000'000'000'000'000, nearestReciprocal(1'000'000'000'000'000)},
      {10'000'000'000'000'000, nearestReciprocal(10'000'000'000'000'000)},
      {12'345'678'901, nearestReciprocal(12'345'678'901)},
      {(std::int64_t{1} << 62) + 1, nearestReciprocal((std::uint64_t{1} << 62) + 1)},
      {INT64_MAX, nearestReciprocal(INT64_MAX)},
  };
  fpuReset(Masked);
  for (const Case& c : cases) {
    operand = c.divisor;
    kept = 1 / operand;
    EXPECT_EQ(decodeReal80(c.constant), decodeReal80(kept)) << "1 / " << c.divisor;
  }
}

}  // namespace
