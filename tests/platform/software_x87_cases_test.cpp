// The software x87 unit on cases whose results follow from the x87's rules by hand: a tie on
// each side of even, the thresholds of overflow and underflow, the NaNs that win, the encodings
// that are refused and the pseudo-denormals that are taken. These run on every processor; on
// x86-64 the processor's x87 referees the unit on far more (software_x87_test.cpp).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "platform/software_x87/software_x87.h"

namespace {

namespace sx = software_x87;
using sx::makeValue;
using sx::Rounding;
using sx::Value;

// A finite value here is its significand times 2^(exponent - Bias - 63), so exponents are written
// as distances from Bias. Three has exponent Bias + 1 and significand 0xC000000000000000, which is
// 1.5 * 2^1.
constexpr std::uint16_t Bias = Real80Fields::ExponentBias;
// With this exponent, Top alone is an infinity and further bits below it make a NaN: quiet when
// bit 62 is set, signalling when it is clear.
constexpr std::uint16_t Special = Real80Fields::ExponentSpecial;
// The 80-bit format stores its integer bit. The cases below that leave it out under a nonzero
// exponent must be refused as invalid, and the one that sets it under exponent 0 counts as a
// denormal operand and comes out with exponent 1.
constexpr std::uint64_t Top = Real80Fields::IntegerBit;

constexpr Value One = makeValue(false, Bias, Top);
constexpr Value Three = makeValue(false, Bias + 1, 0xC000000000000000);
constexpr Value TwoAndAHalf = makeValue(false, Bias + 1, 0xA000000000000000);
// 2^-64, half of the 2^-63 between 1 and the next value, so adding it to One or OneAndAnUlp lands
// exactly on a tie.
constexpr Value HalfUlpOfOne = makeValue(false, Bias - 64, Top);
constexpr Value OneAndAnUlp = makeValue(false, Bias, Top | 1);
constexpr Value Largest = makeValue(false, 0x7FFE, ~0ULL);
// The odd last bit matters: halving gives 2^62 and a half in units of the last denormal bit, a tie
// that goes down to the even Top >> 1 and loses precision.
constexpr Value SmallestNormalAndAnUlp = makeValue(false, 1, Top | 1);
constexpr Value Half = makeValue(false, Bias - 1, Top);
constexpr Value PlusZero = makeValue(false, 0, 0);
constexpr Value MinusZero = makeValue(true, 0, 0);
constexpr Value PlusInfinity = makeValue(false, Special, Top);
constexpr Value Indefinite = makeValue(true, Special, 0xC000000000000000);

// One shape for both kinds of result. An operation fills either `value` or `bits`, and the other
// stays zero on both sides of the comparison.
struct Outcome {
  Value value{};
  std::uint64_t bits = 0;
  std::uint16_t flags = 0;
  bool operator==(const Outcome&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints a failed comparison with it, in
// hexadecimal so that single bits can be compared.
void PrintTo(const Outcome& o, std::ostream* out) {
  char text[96];
  std::snprintf(text, sizeof text, "%04x:%016llx bits %016llx flags %02x", o.value.signExponent,
                static_cast<unsigned long long>(o.value.significand),
                static_cast<unsigned long long>(o.bits), o.flags);
  *out << text;
}

using Binary = Value (*)(Value, Value, std::uint16_t&);

// The flags start at zero for each call, so what is compared was raised by this operation alone.
Outcome ofValue(Binary operation, Value a, Value b) {
  Outcome o;
  o.value = operation(a, b, o.flags);
  return o;
}
// Leaving `flags` out is itself an expectation: the operation must raise none.
Outcome value(Value v, std::uint16_t flags = 0) {
  return {v, 0, flags};
}
Outcome bits(std::uint64_t b, std::uint16_t flags = 0) {
  return {{}, b, flags};
}

// `run` delays the operation until the test body calls it; only the expected outcome is built
// along with the table.
struct Case {
  const char* what;
  std::function<Outcome()> run;
  Outcome expected;
};

const Case Cases[] = {
    {"1 + half an ulp: a tie, kept at the even 1",
     [] { return ofValue(sx::add, One, HalfUlpOfOne); }, value(One, FpuPrecision)},
    {"(1 + ulp) + half an ulp: a tie, up to the even 1 + 2 ulp",
     [] { return ofValue(sx::add, OneAndAnUlp, HalfUlpOfOne); },
     value(makeValue(false, Bias, Top | 2), FpuPrecision)},
    {"1 - 1 is +0", [] { return ofValue(sx::subtract, One, One); }, value(PlusZero)},
    {"-0 + -0 is -0", [] { return ofValue(sx::add, MinusZero, MinusZero); }, value(MinusZero)},
    {"the largest times three overflows to infinity",
     [] { return ofValue(sx::multiply, Largest, Three); },
     value(PlusInfinity, FpuOverflow | FpuPrecision)},
    {"an exact denormal raises no underflow",
     [] { return ofValue(sx::multiply, Half, makeValue(false, 1, Top)); },
     value(makeValue(false, 0, Top >> 1))},
    {"an inexact denormal underflows, its tie to even",
     [] { return ofValue(sx::multiply, SmallestNormalAndAnUlp, Half); },
     value(makeValue(false, 0, Top >> 1), FpuUnderflow | FpuPrecision)},
    {"0 * infinity is invalid", [] { return ofValue(sx::multiply, PlusZero, PlusInfinity); },
     value(Indefinite, FpuInvalid)},
    {"1 / 0 divides by zero", [] { return ofValue(sx::divide, One, MinusZero); },
     value(makeValue(true, Special, Top), FpuZeroDivide)},
    {"1 / 3 rounds up", [] { return ofValue(sx::divide, One, Three); },
     value(makeValue(false, Bias - 2, 0xAAAAAAAAAAAAAAAB), FpuPrecision)},
    {"a quiet NaN wins over a signalling one with a larger payload",
     [] {
       // The signalling significand is 0xBFFFFFFFFFFFFFFF. Quieted before the choice it would be
       // all ones and win by size, so the case fails if quieting comes first.
       return ofValue(sx::add, makeValue(false, Special, Top | 0x3FFFFFFFFFFFFFFF),
                      makeValue(false, Special, 0xC000000000000001));
     },
     value(makeValue(false, Special, 0xC000000000000001), FpuInvalid)},
    {"of two signalling NaNs the larger significand wins, quieted",
     [] {
       // Top | 3 beats Top | 1, and quieting sets bit 62, giving 0xC000000000000003 with the
       // winner's own sign.
       return ofValue(sx::multiply, makeValue(true, Special, Top | 1),
                      makeValue(false, Special, Top | 3));
     },
     value(makeValue(false, Special, 0xC000000000000003), FpuInvalid)},
    {"of two equal NaNs the positive one wins",
     [] {
       // The positive NaN is the second operand, so a unit that simply kept the first would fail.
       // Both are quiet, hence no flag.
       return ofValue(sx::divide, makeValue(true, Special, 0xC000000000000005),
                      makeValue(false, Special, 0xC000000000000005));
     },
     value(makeValue(false, Special, 0xC000000000000005))},
    {"an unnormal is refused",
     [] { return ofValue(sx::add, makeValue(false, Bias, Top >> 1), One); },
     value(Indefinite, FpuInvalid)},
    {"a pseudo-infinity is refused",
     [] { return ofValue(sx::multiply, makeValue(false, Special, 0), One); },
     value(Indefinite, FpuInvalid)},
    {"a pseudo-denormal is taken, as a denormal operand",
     [] { return ofValue(sx::add, makeValue(false, 0, Top), PlusZero); },
     value(makeValue(false, 1, Top), FpuDenormal)},
    {"-0 and +0 compare equal",
     [] {
       Outcome o;
       // The expected side casts the enumerator in the same way, so the number behind a Relation
       // does not matter.
       o.bits = static_cast<std::uint64_t>(sx::compare(MinusZero, PlusZero, o.flags));
       return o;
     },
     bits(static_cast<std::uint64_t>(sx::Relation::Equal))},
    {"an ordered comparison with a quiet NaN is invalid",
     [] {
       Outcome o;
       o.bits = static_cast<std::uint64_t>(sx::compare(One, Indefinite, o.flags));
       return o;
     },
     bits(static_cast<std::uint64_t>(sx::Relation::Unordered), FpuInvalid)},
    {"a quiet comparison with a quiet NaN is not",
     [] {
       Outcome o;
       o.bits = static_cast<std::uint64_t>(sx::compareQuiet(One, Indefinite, o.flags));
       return o;
     },
     bits(static_cast<std::uint64_t>(sx::Relation::Unordered))},
    {"2.5 stored to nearest is 2",
     [] {
       Outcome o;
       o.bits = static_cast<std::uint64_t>(sx::toInt32(TwoAndAHalf, Rounding::ToNearest, o.flags));
       return o;
     },
     bits(2, FpuPrecision)},
    {"2^31 does not fit in 32 bits: the integer indefinite",
     [] {
       Outcome o;
       // The cast goes through 32 unsigned bits first. Widened directly, the negative result would
       // be sign-extended to 0xFFFFFFFF80000000.
       o.bits = static_cast<std::uint32_t>(
           sx::toInt32(makeValue(false, Bias + 31, Top), Rounding::TowardZero, o.flags));
       return o;
     },
     bits(0x80000000, FpuInvalid)},
    {"-2^63 fits in 64 bits",
     [] {
       Outcome o;
       // The result has the same bits as the 64-bit integer indefinite; only the absence of
       // FpuInvalid shows that the value did fit.
       o.bits = static_cast<std::uint64_t>(
           sx::toInt64(makeValue(true, Bias + 63, Top), Rounding::ToNearest, o.flags));
       return o;
     },
     bits(0x8000000000000000)},
    {"1 + 2^-53 stored as a double: a tie, kept at 1",
     [] {
       Outcome o;
       // A double drops the low 11 bits of the significand. 0x400 is exactly half of the 0x800
       // that its last kept bit is worth, and 1 is the even neighbour.
       o.bits = sx::toDoubleBits(makeValue(false, Bias, Top | 0x400), o.flags);
       return o;
     },
     bits(0x3FF0000000000000, FpuPrecision)},
    {"3/4 of the least double denormal rounds up to it",
     [] {
       Outcome o;
       // 1.5 * 2^-1075 is 0.75 * 2^-1074, nearer to the least denormal than to zero.
       o.bits = sx::toDoubleBits(makeValue(false, Bias - 1075, 0xC000000000000000), o.flags);
       return o;
     },
     bits(1, FpuUnderflow | FpuPrecision)},
    {"beyond the double's range: infinity",
     [] {
       Outcome o;
       // -2^1024 is one power of two past a double's largest exponent, 1023, so the sign is kept
       // on the infinity.
       o.bits = sx::toDoubleBits(makeValue(true, Bias + 1024, Top), o.flags);
       return o;
     },
     bits(0xFFF0000000000000, FpuOverflow | FpuPrecision)},
    {"a signalling NaN double loads quieted",
     [] {
       Outcome o;
       // The fraction moves up 11 bits, so its 1 becomes 0x800, beside the integer bit and the
       // quiet bit.
       o.value = sx::fromDoubleBits(0x7FF0000000000001, o.flags);
       return o;
     },
     value(makeValue(false, Special, 0xC000000000000800), FpuInvalid)},
    {"a signalling NaN float loads quieted",
     [] {
       Outcome o;
       // A float's fraction moves up 40 bits: 1 becomes 0x10000000000, and the sign stays.
       o.value = sx::fromFloatBits(0xFF800001, o.flags);
       return o;
     },
     value(makeValue(true, Special, 0xC000010000000000), FpuInvalid)},
    {"negating a signalling NaN flips its sign alone",
     [] { return value(sx::negate(makeValue(false, Special, Top | 1))); },
     value(makeValue(true, Special, Top | 1))},
    {"the least double denormal loads normalised, as a denormal operand",
     [] {
       Outcome o;
       // 2^-1074 is well inside the 80-bit format's normal range, so the load is exact and flags
       // only the denormal operand.
       o.value = sx::fromDoubleBits(1, o.flags);
       return o;
     },
     value(makeValue(false, Bias - 1074, Top), FpuDenormal)},
    {"-2^63 loads exactly", [] { return value(sx::fromInt64(INT64_MIN)); },
     value(makeValue(true, Bias + 63, Top))},
    {"2.5 rounded to nearest is 2",
     [] {
       Outcome o;
       o.value = sx::roundToInteger(TwoAndAHalf, Rounding::ToNearest, o.flags);
       return o;
     },
     value(makeValue(false, Bias + 1, Top), FpuPrecision)},
    {"-0.5 rounded toward zero is -0",
     [] {
       Outcome o;
       // The sign outlives the magnitude, and FpuPrecision records that a half was dropped.
       o.value = sx::roundToInteger(makeValue(true, Bias - 1, Top), Rounding::TowardZero, o.flags);
       return o;
     },
     value(MinusZero, FpuPrecision)},
};

TEST(SoftwareX87Cases, GiveTheX87sResultsAndFlags) {
  for (const Case& c : Cases)
    EXPECT_EQ(c.run(), c.expected) << c.what;
}

TEST(SoftwareX87Cases, TheStartUpControlWordFaultsOnInvalidZeroDivideAndOverflowOnly) {
  // With all exceptions raised, the result is exactly the set that the control word leaves
  // unmasked.
  EXPECT_EQ(sx::unmaskedExceptions(FpuControlDefault, FpuAllExceptions),
            FpuInvalid | FpuZeroDivide | FpuOverflow);
  // A function that returned the unmasked set without looking at the raised flags would pass the
  // check above and fail this one.
  EXPECT_EQ(sx::unmaskedExceptions(FpuControlDefault, FpuDenormal | FpuUnderflow | FpuPrecision),
            0);
}

}  // namespace
