#include "support/software_x87_referee.h"

#include <cstdio>
#include <utility>

#include "platform/software_x87/parts.h"

namespace test_kit::referee {

namespace sx = software_x87;

namespace {

using sx::Rounding;
using sx::Value;

// Rounding toward zero sets both bits of the rounding control field.
constexpr std::uint16_t RoundingControl = FpuRoundTowardZero;
constexpr std::uint16_t ConditionC0 = 0x0100, ConditionC2 = 0x0400, ConditionC3 = 0x4000;

std::uint64_t relationBits(std::uint16_t status) {
  switch (status & (ConditionC0 | ConditionC2 | ConditionC3)) {
    case 0:
      return static_cast<std::uint64_t>(sx::Relation::Greater);
    case ConditionC0:
      return static_cast<std::uint64_t>(sx::Relation::Less);
    case ConditionC3:
      return static_cast<std::uint64_t>(sx::Relation::Equal);
    default:
      return static_cast<std::uint64_t>(sx::Relation::Unordered);
  }
}

// An integer's bits, sign-extended to 64; a double's as they are.
template <typename Integer>
std::uint64_t integerBits(Integer n) {
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(n));
}

// The x87 forms: each instruction between loading the control word with cleared flags and
// reading the status word, which the form returns. An unmasked exception strikes at the next
// waiting instruction: the store that follows, or the caller's wait.
#define X87_BINARY(name, instruction)                                              \
  std::uint16_t name(const Operands& in, std::uint16_t control, Outcome& out) {    \
    std::uint16_t status;                                                          \
    asm volatile("fldcw %[cw]\n\tfnclex\n\tfldt %[b]\n\tfldt %[a]\n\t" instruction \
                 "\n\tfstpt %[r]\n\tfstp %%st(0)\n\tfnstsw %[sw]"                  \
                 : [r] "=m"(out.value), [sw] "=m"(status)                          \
                 : [a] "m"(in.a), [b] "m"(in.b), [cw] "m"(control)                 \
                 : "st", "st(1)");                                                 \
    return status;                                                                 \
  }
X87_BINARY(x87Add, "fadd %%st(1), %%st")
X87_BINARY(x87Subtract, "fsub %%st(1), %%st")
X87_BINARY(x87Multiply, "fmul %%st(1), %%st")
X87_BINARY(x87Divide, "fdiv %%st(1), %%st")
X87_BINARY(x87SubtractReversed, "fsubr %%st(1), %%st")
X87_BINARY(x87DivideReversed, "fdivr %%st(1), %%st")

// a op the operand in memory, `bits` as a Source.
#define X87_WITH_MEMORY(name, Source, instruction)                              \
  std::uint16_t name(const Operands& in, std::uint16_t control, Outcome& out) { \
    const auto source = static_cast<Source>(in.bits);                           \
    std::uint16_t status;                                                       \
    asm volatile("fldcw %[cw]\n\tfnclex\n\tfldt %[a]\n\t" instruction           \
                 " %[s]\n\tfstpt %[r]"                                          \
                 "\n\tfnstsw %[sw]"                                             \
                 : [r] "=m"(out.value), [sw] "=m"(status)                       \
                 : [a] "m"(in.a), [s] "m"(source), [cw] "m"(control)            \
                 : "st");                                                       \
    return status;                                                              \
  }
X87_WITH_MEMORY(x87AddDouble, std::uint64_t, "faddl")
X87_WITH_MEMORY(x87MultiplyDouble, std::uint64_t, "fmull")
X87_WITH_MEMORY(x87AddInt32, std::int32_t, "fiaddl")

#define X87_COMPARE(name, instruction)                                             \
  std::uint16_t name(const Operands& in, std::uint16_t control, Outcome& out) {    \
    std::uint16_t status;                                                          \
    asm volatile("fldcw %[cw]\n\tfnclex\n\tfldt %[b]\n\tfldt %[a]\n\t" instruction \
                 "\n\tfnstsw %[sw]"                                                \
                 : [sw] "=m"(status)                                               \
                 : [a] "m"(in.a), [b] "m"(in.b), [cw] "m"(control)                 \
                 : "st", "st(1)");                                                 \
    out.bits = relationBits(status);                                               \
    return status;                                                                 \
  }
X87_COMPARE(x87Compare, "fcompp")
X87_COMPARE(x87CompareQuiet, "fucompp")

// The Source in `bits`, loaded.
#define X87_LOAD(name, Source, instruction)                                                    \
  std::uint16_t name(const Operands& in, std::uint16_t control, Outcome& out) {                \
    const auto source = static_cast<Source>(in.bits);                                          \
    std::uint16_t status;                                                                      \
    asm volatile("fldcw %[cw]\n\tfnclex\n\t" instruction " %[s]\n\tfstpt %[r]\n\tfnstsw %[sw]" \
                 : [r] "=m"(out.value), [sw] "=m"(status)                                      \
                 : [s] "m"(source), [cw] "m"(control)                                          \
                 : "st");                                                                      \
    return status;                                                                             \
  }
X87_LOAD(x87LoadInt32, std::int32_t, "fildl")
X87_LOAD(x87LoadInt64, std::int64_t, "fildll")
X87_LOAD(x87LoadFloat, std::uint32_t, "flds")
X87_LOAD(x87LoadDouble, std::uint64_t, "fldl")

// a stored as a Destination, into `bits`.
#define X87_STORE(name, Destination, instruction)                               \
  std::uint16_t name(const Operands& in, std::uint16_t control, Outcome& out) { \
    Destination result;                                                         \
    std::uint16_t status;                                                       \
    asm volatile("fldcw %[cw]\n\tfnclex\n\tfldt %[a]\n\t" instruction           \
                 " %[r]\n\tfwait\n\tfnstsw %[sw]"                               \
                 : [r] "=m"(result), [sw] "=m"(status)                          \
                 : [a] "m"(in.a), [cw] "m"(control)                             \
                 : "st");                                                       \
    out.bits = integerBits(result);                                             \
    return status;                                                              \
  }
X87_STORE(x87StoreInt32, std::int32_t, "fistpl")
X87_STORE(x87StoreInt64, std::int64_t, "fistpll")
X87_STORE(x87TruncateInt32, std::int32_t, "fisttpl")
X87_STORE(x87TruncateInt64, std::int64_t, "fisttpll")
X87_STORE(x87StoreDouble, std::uint64_t, "fstpl")

#define X87_UNARY(name, instruction)                                            \
  std::uint16_t name(const Operands& in, std::uint16_t control, Outcome& out) { \
    std::uint16_t status;                                                       \
    asm volatile("fldcw %[cw]\n\tfnclex\n\tfldt %[a]\n\t" instruction           \
                 "\n\tfstpt %[r]\n\tfnstsw %[sw]"                               \
                 : [r] "=m"(out.value), [sw] "=m"(status)                       \
                 : [a] "m"(in.a), [cw] "m"(control)                             \
                 : "st");                                                       \
    return status;                                                              \
  }
X87_UNARY(x87RoundToInteger, "frndint")
X87_UNARY(x87Negate, "fchs")
X87_UNARY(x87Absolute, "fabs")

using Source = OperandSource;

// Each operation once: its name, its x87 form, its unit form (the flags raised into out.flags),
// its operands and what sets it apart.
constexpr Operation Table[] = {
    {"add", x87Add,
     [](const Operands& in, Outcome& out) { out.value = sx::add(in.a, in.b, out.flags); },
     &Source::forSum},
    {"subtract", x87Subtract,
     [](const Operands& in, Outcome& out) { out.value = sx::subtract(in.a, in.b, out.flags); },
     &Source::forSum},
    {"multiply", x87Multiply,
     [](const Operands& in, Outcome& out) { out.value = sx::multiply(in.a, in.b, out.flags); },
     &Source::forProduct},
    {"divide", x87Divide,
     [](const Operands& in, Outcome& out) { out.value = sx::divide(in.a, in.b, out.flags); },
     &Source::forQuotient},
    {"compare", x87Compare,
     [](const Operands& in, Outcome& out) {
       out.bits = static_cast<std::uint64_t>(sx::compare(in.a, in.b, out.flags));
     },
     &Source::forSum},
    {"compare quiet", x87CompareQuiet,
     [](const Operands& in, Outcome& out) {
       out.bits = static_cast<std::uint64_t>(sx::compareQuiet(in.a, in.b, out.flags));
     },
     &Source::forSum},
    {"load int32", x87LoadInt32,
     [](const Operands& in, Outcome& out) {
       out.value = sx::fromInt32(static_cast<std::int32_t>(in.bits));
     },
     &Source::forInt32Load, Trait::RaisesNothing},
    {"load int64", x87LoadInt64,
     [](const Operands& in, Outcome& out) {
       out.value = sx::fromInt64(static_cast<std::int64_t>(in.bits));
     },
     &Source::forInt64Load, Trait::RaisesNothing},
    {"store int32", x87StoreInt32,
     [](const Operands& in, Outcome& out) {
       out.bits = integerBits(sx::toInt32(in.a, Rounding::ToNearest, out.flags));
     },
     &Source::forInt32Store},
    {"store int64", x87StoreInt64,
     [](const Operands& in, Outcome& out) {
       out.bits = integerBits(sx::toInt64(in.a, Rounding::ToNearest, out.flags));
     },
     &Source::forInt64Store},
    {"truncate int32", x87TruncateInt32,
     [](const Operands& in, Outcome& out) {
       out.bits = integerBits(sx::toInt32(in.a, Rounding::TowardZero, out.flags));
     },
     &Source::forInt32Store},
    {"truncate int64", x87TruncateInt64,
     [](const Operands& in, Outcome& out) {
       out.bits = integerBits(sx::toInt64(in.a, Rounding::TowardZero, out.flags));
     },
     &Source::forInt64Store},
    {"load float", x87LoadFloat,
     [](const Operands& in, Outcome& out) {
       out.value = sx::fromFloatBits(static_cast<std::uint32_t>(in.bits), out.flags);
     },
     &Source::forFloatLoad},
    {"load double", x87LoadDouble,
     [](const Operands& in, Outcome& out) { out.value = sx::fromDoubleBits(in.bits, out.flags); },
     &Source::forDoubleLoad},
    {"store double", x87StoreDouble,
     [](const Operands& in, Outcome& out) { out.bits = sx::toDoubleBits(in.a, out.flags); },
     &Source::forDoubleStore},
    {"round to nearest", x87RoundToInteger,
     [](const Operands& in, Outcome& out) {
       out.value = sx::roundToInteger(in.a, Rounding::ToNearest, out.flags);
     },
     &Source::forInt64Store},
    {"round toward zero",
     [](const Operands& in, std::uint16_t control, Outcome& out) {
       return x87RoundToInteger(in, control | FpuRoundTowardZero, out);
     },
     [](const Operands& in, Outcome& out) {
       out.value = sx::roundToInteger(in.a, Rounding::TowardZero, out.flags);
     },
     &Source::forInt64Store},
    {"negate", x87Negate, [](const Operands& in, Outcome& out) { out.value = sx::negate(in.a); },
     &Source::forAnyValue, Trait::RaisesNothing},
    {"absolute", x87Absolute,
     [](const Operands& in, Outcome& out) { out.value = sx::absolute(in.a); }, &Source::forAnyValue,
     Trait::RaisesNothing},
    {"subtract reversed", x87SubtractReversed,
     [](const Operands& in, Outcome& out) { out.value = sx::subtract(in.b, in.a, out.flags); },
     &Source::forSum},
    {"divide reversed", x87DivideReversed,
     [](const Operands& in, Outcome& out) { out.value = sx::divide(in.b, in.a, out.flags); },
     &Source::forReversedQuotient},
    {"add double", x87AddDouble,
     [](const Operands& in, Outcome& out) {
       out.value = sx::add(in.a, sx::fromDoubleBits(in.bits, out.flags), out.flags);
     },
     &Source::forSumWithDouble, Trait::DoubleFromMemory},
    {"multiply double", x87MultiplyDouble,
     [](const Operands& in, Outcome& out) {
       out.value = sx::multiply(in.a, sx::fromDoubleBits(in.bits, out.flags), out.flags);
     },
     &Source::forProductWithDouble, Trait::DoubleFromMemory},
    {"add int32", x87AddInt32,
     [](const Operands& in, Outcome& out) {
       out.value = sx::add(in.a, sx::fromInt32(static_cast<std::int32_t>(in.bits)), out.flags);
     },
     &Source::forSumWithInt32},
};

}  // namespace

std::span<const Operation> operations() {
  return Table;
}

Outcome onX87(const Operation& operation, const Operands& in, std::uint16_t controlWord) {
  Outcome out;
  const std::uint16_t status = operation.x87(in, controlWord & ~RoundingControl, out);
  out.flags = status & FpuAllExceptions;
  return out;
}

Outcome onUnit(const Operation& operation, const Operands& in) {
  Outcome out;
  operation.unit(in, out);
  return out;
}

namespace {

std::string valueText(Value v) {
  char text[48];
  std::snprintf(text, sizeof text, "%c%04x:%016llx", sx::isNegative(v) ? '-' : '+',
                sx::exponentOf(v), static_cast<unsigned long long>(v.significand));
  return text;
}

std::string outcomeText(const Outcome& o) {
  char text[96];
  std::snprintf(text, sizeof text, "%s bits %016llx flags %02x", valueText(o.value).c_str(),
                static_cast<unsigned long long>(o.bits), o.flags);
  return text;
}

}  // namespace

bool agree(const Operation& operation, const Operands& in, const Outcome& x87,
           const Outcome& unit) {
  if (operation.trait != Trait::DoubleFromMemory)
    return x87 == unit;
  constexpr std::uint64_t ExponentBits = 0x7FF0000000000000, DoubleQuietBit = 1ULL << 51;
  const bool signallingNaN = (in.bits & ExponentBits) == ExponentBits &&
                             (in.bits & ~(ExponentBits | 1ULL << 63)) != 0 &&
                             (in.bits & DoubleQuietBit) == 0;
  if (signallingNaN)
    return true;
  Outcome withoutDenormal = unit;
  withoutDenormal.flags &= ~FpuDenormal;
  return x87 == unit || (sx::isNaNOrUnsupported(sx::classify(in.a)) && x87 == withoutDenormal);
}

std::string describe(const Operation& operation, const Operands& in, const Outcome& x87,
                     const Outcome& unit) {
  char text[256];
  std::snprintf(text, sizeof text, "%s a %s b %s bits %016llx: x87 %s, unit %s", operation.name,
                valueText(in.a).c_str(), valueText(in.b).c_str(),
                static_cast<unsigned long long>(in.bits), outcomeText(x87).c_str(),
                outcomeText(unit).c_str());
  return text;
}

void referee(const Operation& operation, OperandSource& source, std::uint64_t count, Tally& tally,
             std::size_t keep) {
  for (std::uint64_t i = 0; i < count; ++i) {
    const Operands operands = source.next(operation);
    const Outcome x87 = onX87(operation, operands, MaskedControl);
    const Outcome unit = onUnit(operation, operands);
    ++tally.cases;
    if (agree(operation, operands, x87, unit))
      continue;
    ++tally.differences;
    if (tally.firstDifferences.size() < keep)
      tally.firstDifferences.push_back(describe(operation, operands, x87, unit));
  }
}

// The operand families.

std::uint64_t OperandSource::random() {  // splitmix64
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
  return z ^ (z >> 31);
}

namespace {

constexpr std::int32_t Bias = sx::ExponentBias;
constexpr std::int32_t Largest = sx::ExponentSpecial - 1;  // the exponent of the largest numbers
using sx::ExponentSpecial;
using sx::IntegerBit;
using sx::QuietBit;

// The exponents where something changes: the ends of the range, one, the integer limits, the
// double's normal and denormal limits.
constexpr std::int32_t ExponentAnchors[] = {
    0,           1,           2,           64,          Bias - 64,      Bias - 1,
    Bias,        Bias + 1,    Bias + 31,   Bias + 32,   Bias + 62,      Bias + 63,
    Bias + 64,   Bias - 1022, Bias - 1023, Bias - 1074, Bias - 1075,    Bias + 1023,
    Bias + 1024, Largest - 1, Largest,     Bias / 2,    Bias + Bias / 2};

Value withExponent(Value v, std::int32_t exponent) {
  if (exponent < 0)
    exponent = 0;
  if (exponent > Largest)
    exponent = Largest;
  return sx::makeValue(sx::isNegative(v), static_cast<std::uint16_t>(exponent), v.significand);
}

// A dividend that makes the quotient by `divisor` fall just short of halfway between two
// 64-bit significands: the top bits of divisor * (2q + 1).
std::uint64_t nearlyHalfwayDividend(std::uint64_t divisor, std::uint64_t q) {
  const unsigned __int128 product = static_cast<unsigned __int128>(divisor | IntegerBit) * q;
  const unsigned __int128 odd = (product << 1) + (divisor | IntegerBit);  // lost: the 129th bit
  const bool carried = (product >> 127) != 0;
  const std::uint64_t top = static_cast<std::uint64_t>(odd >> 64);
  return carried ? (top >> 1) | IntegerBit : (top & IntegerBit ? top : top << 1 | 1);
}

}  // namespace

std::int32_t OperandSource::exponentNear() {
  switch (below(4)) {
    case 0:
      return static_cast<std::int32_t>(1 + below(Largest));
    case 1:
      return Bias - 80 + static_cast<std::int32_t>(below(160));
    default: {
      const std::int32_t anchor = ExponentAnchors[below(std::size(ExponentAnchors))];
      const std::int32_t delta = below(4) == 0 ? static_cast<std::int32_t>(below(141)) - 70
                                               : static_cast<std::int32_t>(below(7)) - 3;
      const std::int32_t e = anchor + delta;
      return e < 1 ? 1 : e > Largest ? Largest : e;
    }
  }
}

// A significand with the integer bit set, often with few bits or with a rounding pattern at
// some position: exactly halfway, just below or just above it.
std::uint64_t OperandSource::significand() {
  switch (below(8)) {
    case 0:
    case 1:
      return random() | IntegerBit;
    case 2: {  // a short odd number at the top: exact sums and products, and ties
      const unsigned length = 1 + static_cast<unsigned>(below(64));
      return ((random() | 1 | (1ULL << (length - 1))) << (64 - length)) | IntegerBit;
    }
    case 3: {
      static constexpr std::uint64_t edges[] = {
          IntegerBit, ~0ULL, IntegerBit | 1, ~0ULL - 1, 0xC000000000000000, IntegerBit | 0x400};
      return edges[below(std::size(edges))];
    }
    default: {  // the bits below a position: halfway, below, above, none, all
      const unsigned position = 1 + static_cast<unsigned>(below(63));
      const std::uint64_t low = (1ULL << position) - 1, half = 1ULL << (position - 1);
      static constexpr int kinds = 5;
      const std::uint64_t patterns[kinds] = {half, half - 1, half + 1, 0, low};
      return ((random() & ~low) | patterns[below(kinds)] | IntegerBit);
    }
  }
}

Value OperandSource::operand() {
  const bool negative = below(2) == 0;
  switch (below(20)) {
    case 0:
    case 1: {  // any pattern at all
      const std::uint64_t high = random();
      return {random(), static_cast<std::uint16_t>(high)};
    }
    case 2:
      return sx::makeValue(negative, 0, significand() >> (1 + below(63)));  // denormal
    case 3:
      return sx::makeValue(negative, 0, significand());  // pseudo-denormal
    case 4:
      return sx::makeValue(negative, 0, 0);
    case 5:
      return sx::makeValue(negative, ExponentSpecial, IntegerBit);
    case 6: {  // NaNs: quiet, signalling, the indefinite
      switch (below(3)) {
        case 0:
          return sx::makeValue(negative, ExponentSpecial, significand() | QuietBit);
        case 1: {
          std::uint64_t s = significand() & ~QuietBit;
          return sx::makeValue(negative, ExponentSpecial, s == IntegerBit ? s | 1 : s);
        }
        default:
          return sx::RealIndefinite;
      }
    }
    case 7: {  // unsupported: unnormals, pseudo-infinities and pseudo-NaNs
      const std::uint64_t s = significand() & ~IntegerBit;
      const auto exponent =
          below(2) == 0 ? ExponentSpecial : static_cast<std::uint16_t>(exponentNear());
      return sx::makeValue(negative, exponent, below(4) == 0 ? 0 : s >> below(64));
    }
    default:
      return sx::makeValue(negative, static_cast<std::uint16_t>(exponentNear()), significand());
  }
}

// For two operands: b's exponent chosen so that a op b lands where rounding, underflow or
// overflow happen.
Value OperandSource::relatedOperand(Aim aim, Value a) {
  Value b = operand();
  const std::uint16_t eb = sx::exponentOf(b), ea = sx::exponentOf(a);
  if (ea == ExponentSpecial || eb == ExponentSpecial || below(2) == 0)
    return b;
  const std::int32_t delta = below(2) == 0 ? static_cast<std::int32_t>(below(141)) - 70
                                           : static_cast<std::int32_t>(below(7)) - 3;
  // The result's exponent aimed at: the underflow or the overflow threshold, or one.
  static constexpr std::int32_t targets[] = {0, 1, Largest, ExponentSpecial, Bias, -64};
  const std::int32_t target = targets[below(std::size(targets))];
  switch (aim) {
    case Aim::Sum:
      if (below(4) == 0)  // nearly a, for cancellation
        return sx::makeValue(sx::isNegative(b), ea,
                             a.significand + static_cast<std::uint64_t>(delta));
      return withExponent(b, ea + delta);
    case Aim::Product:
      return withExponent(b, target - ea + Bias + delta);
    case Aim::Quotient:
      return withExponent(b, ea - target + Bias + delta);
  }
  return b;
}

Value OperandSource::integerRangeOperand(int bits) {
  // Values up to a little beyond the integer's range, with each fraction pattern at the rounding
  // position (significand), and the limits themselves (exponent bits - 1 with the edge
  // significands).
  const bool negative = below(2) == 0;
  const std::int32_t exponent = Bias - 2 + static_cast<std::int32_t>(below(bits + 3));
  return sx::makeValue(negative, static_cast<std::uint16_t>(exponent), significand());
}

Value OperandSource::doubleRangeOperand() {
  const bool negative = below(2) == 0;
  static constexpr std::int32_t edges[] = {Bias - 1022, Bias - 1074, Bias + 1023, Bias};
  const std::int32_t e = edges[below(std::size(edges))] - 60 + static_cast<std::int32_t>(below(70));
  return sx::makeValue(negative, static_cast<std::uint16_t>(e), significand());
}

std::uint64_t OperandSource::integerOperand(int bits) {
  std::uint64_t n;
  switch (below(4)) {
    case 0:
      n = random();
      break;
    case 1:
      n = random() >> below(64);
      break;
    case 2: {
      const unsigned power = static_cast<unsigned>(below(64));
      n = (1ULL << power) + static_cast<std::uint64_t>(static_cast<std::int64_t>(below(5)) - 2);
      break;
    }
    default:
      n = significand() >> below(64);
      break;
  }
  if (below(2) == 0)
    n = 0 - n;
  return bits == 32
             ? static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(n)))
             : n;
}

std::uint64_t OperandSource::doubleOperand() {
  const std::uint64_t sign = below(2) == 0 ? 1ULL << 63 : 0;
  const std::uint64_t fraction = random() >> (12 + below(52));
  switch (below(5)) {
    case 0:
      return random();
    case 1:
      return sign | fraction;  // denormal or zero
    case 2:
      return sign | (0x7FFULL << 52) | (fraction >> below(2));  // infinity or NaN
    case 3:
      return sign | (static_cast<std::uint64_t>(below(4)) << 52) | (random() >> 12);
    default:
      return sign | (static_cast<std::uint64_t>(0x7FB + below(4)) << 52) | (random() >> 12);
  }
}

// The double with v's sign and top 53 significand bits, its exponent taken into the double's
// normal range: an operand whose sum or product with a lands where v would.
std::uint64_t OperandSource::doubleNear(Value v) {
  std::int32_t exponent = sx::exponentOf(v) - Bias + 1023;
  exponent = exponent < 1 ? 1 : exponent > 2046 ? 2046 : exponent;
  const std::uint64_t sign = sx::isNegative(v) ? 1ULL << 63 : 0;
  return sign | static_cast<std::uint64_t>(exponent) << 52 | (v.significand << 1) >> 12;
}

// The same families in the 32-bit format: denormals, infinities and NaNs, the extremes.
std::uint64_t OperandSource::floatOperand() {
  const std::uint32_t sign = below(2) == 0 ? 1U << 31 : 0;
  const auto fraction = static_cast<std::uint32_t>(random() >> (41 + below(23)));
  switch (below(5)) {
    case 0:
      return static_cast<std::uint32_t>(random());
    case 1:
      return sign | fraction;
    case 2:
      return sign | (0xFFU << 23) | (fraction >> below(2));
    default:
      return sign | (static_cast<std::uint32_t>(below(256)) << 23) | fraction;
  }
}

Operands OperandSource::next(const Operation& operation) {
  return (this->*operation.draw)();
}

// The families, each for the operations that the header names.

Operands OperandSource::pair(Aim aim) {
  const Value a = operand();
  return {.a = a, .b = relatedOperand(aim, a)};
}

Operands OperandSource::withDouble(Aim aim) {
  const Value a = operand();
  return {.a = a, .bits = below(2) == 0 ? doubleNear(relatedOperand(aim, a)) : doubleOperand()};
}

Operands OperandSource::forSum() {
  return pair(Aim::Sum);
}

Operands OperandSource::forProduct() {
  return pair(Aim::Product);
}

Operands OperandSource::forQuotient() {
  Operands in = pair(Aim::Quotient);
  if (below(4) == 0)
    in.a.significand = nearlyHalfwayDividend(in.b.significand, significand());
  return in;
}

Operands OperandSource::forReversedQuotient() {
  Operands in = forQuotient();
  std::swap(in.a, in.b);
  return in;
}

Operands OperandSource::forSumWithDouble() {
  return withDouble(Aim::Sum);
}

Operands OperandSource::forProductWithDouble() {
  return withDouble(Aim::Product);
}

// Braced, the operands are drawn in the order written.
Operands OperandSource::forSumWithInt32() {
  return {.a = below(2) == 0 ? integerRangeOperand(32) : operand(), .bits = integerOperand(32)};
}

Operands OperandSource::forAnyValue() {
  return {.a = operand()};
}

Operands OperandSource::forInt32Store() {
  return {.a = below(2) == 0 ? integerRangeOperand(32) : operand()};
}

Operands OperandSource::forInt64Store() {
  return {.a = below(2) == 0 ? integerRangeOperand(64) : operand()};
}

Operands OperandSource::forDoubleStore() {
  return {.a = below(2) == 0 ? doubleRangeOperand() : operand()};
}

Operands OperandSource::forInt32Load() {
  return {.bits = integerOperand(32)};
}

Operands OperandSource::forInt64Load() {
  return {.bits = integerOperand(64)};
}

Operands OperandSource::forFloatLoad() {
  return {.bits = floatOperand()};
}

Operands OperandSource::forDoubleLoad() {
  return {.bits = doubleOperand()};
}

}  // namespace test_kit::referee
