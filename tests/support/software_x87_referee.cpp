#include "support/software_x87_referee.h"

#include <cstdio>

#include "platform/software_x87/parts.h"

namespace test_kit::referee {

namespace sx = software_x87;

namespace {

using sx::Value;

// Rounding toward zero sets both bits of the rounding control field.
constexpr std::uint16_t RoundingControl = FpuRoundTowardZero;
constexpr std::uint16_t ConditionC0 = 0x0100, ConditionC2 = 0x0400, ConditionC3 = 0x4000;

// The x87 instructions, each between loading the control word with cleared flags and reading
// the status word. An unmasked exception strikes at the next waiting instruction: the store
// that follows, or the caller's wait.
#define X87_BINARY(name, instruction)                                              \
  std::uint16_t name(Value a, Value b, Value& result, std::uint16_t control) {     \
    std::uint16_t status;                                                          \
    asm volatile("fldcw %[cw]\n\tfnclex\n\tfldt %[b]\n\tfldt %[a]\n\t" instruction \
                 "\n\tfstpt %[r]\n\tfstp %%st(0)\n\tfnstsw %[sw]"                  \
                 : [r] "=m"(result), [sw] "=m"(status)                             \
                 : [a] "m"(a), [b] "m"(b), [cw] "m"(control)                       \
                 : "st", "st(1)");                                                 \
    return status;                                                                 \
  }
X87_BINARY(x87Add, "fadd %%st(1), %%st")
X87_BINARY(x87Subtract, "fsub %%st(1), %%st")
X87_BINARY(x87Multiply, "fmul %%st(1), %%st")
X87_BINARY(x87Divide, "fdiv %%st(1), %%st")
X87_BINARY(x87SubtractReversed, "fsubr %%st(1), %%st")
X87_BINARY(x87DivideReversed, "fdivr %%st(1), %%st")

// a op the operand in memory.
#define X87_WITH_MEMORY(name, Source, instruction)                                   \
  std::uint16_t name(Value a, Source source, Value& result, std::uint16_t control) { \
    std::uint16_t status;                                                            \
    asm volatile("fldcw %[cw]\n\tfnclex\n\tfldt %[a]\n\t" instruction                \
                 " %[s]\n\tfstpt %[r]"                                               \
                 "\n\tfnstsw %[sw]"                                                  \
                 : [r] "=m"(result), [sw] "=m"(status)                               \
                 : [a] "m"(a), [s] "m"(source), [cw] "m"(control)                    \
                 : "st");                                                            \
    return status;                                                                   \
  }
X87_WITH_MEMORY(x87AddDouble, std::uint64_t, "faddl")
X87_WITH_MEMORY(x87MultiplyDouble, std::uint64_t, "fmull")
X87_WITH_MEMORY(x87AddInt32, std::int32_t, "fiaddl")

#define X87_COMPARE(name, instruction)                                             \
  std::uint16_t name(Value a, Value b, std::uint16_t control) {                    \
    std::uint16_t status;                                                          \
    asm volatile("fldcw %[cw]\n\tfnclex\n\tfldt %[b]\n\tfldt %[a]\n\t" instruction \
                 "\n\tfnstsw %[sw]"                                                \
                 : [sw] "=m"(status)                                               \
                 : [a] "m"(a), [b] "m"(b), [cw] "m"(control)                       \
                 : "st", "st(1)");                                                 \
    return status;                                                                 \
  }
X87_COMPARE(x87Compare, "fcompp")
X87_COMPARE(x87CompareQuiet, "fucompp")

#define X87_LOAD(name, Source, instruction)                                                    \
  std::uint16_t name(Source source, Value& result, std::uint16_t control) {                    \
    std::uint16_t status;                                                                      \
    asm volatile("fldcw %[cw]\n\tfnclex\n\t" instruction " %[s]\n\tfstpt %[r]\n\tfnstsw %[sw]" \
                 : [r] "=m"(result), [sw] "=m"(status)                                         \
                 : [s] "m"(source), [cw] "m"(control)                                          \
                 : "st");                                                                      \
    return status;                                                                             \
  }
X87_LOAD(x87LoadInt32, std::int32_t, "fildl")
X87_LOAD(x87LoadInt64, std::int64_t, "fildll")
X87_LOAD(x87LoadFloat, std::uint32_t, "flds")
X87_LOAD(x87LoadDouble, std::uint64_t, "fldl")

#define X87_STORE(name, Destination, instruction)                           \
  std::uint16_t name(Value a, Destination& result, std::uint16_t control) { \
    std::uint16_t status;                                                   \
    asm volatile("fldcw %[cw]\n\tfnclex\n\tfldt %[a]\n\t" instruction       \
                 " %[r]\n\tfwait\n\tfnstsw %[sw]"                           \
                 : [r] "=m"(result), [sw] "=m"(status)                      \
                 : [a] "m"(a), [cw] "m"(control)                            \
                 : "st");                                                   \
    return status;                                                          \
  }
X87_STORE(x87StoreInt32, std::int32_t, "fistpl")
X87_STORE(x87StoreInt64, std::int64_t, "fistpll")
X87_STORE(x87TruncateInt32, std::int32_t, "fisttpl")
X87_STORE(x87TruncateInt64, std::int64_t, "fisttpll")
X87_STORE(x87StoreDouble, std::uint64_t, "fstpl")

#define X87_UNARY(name, instruction)                                  \
  std::uint16_t name(Value a, Value& result, std::uint16_t control) { \
    std::uint16_t status;                                             \
    asm volatile("fldcw %[cw]\n\tfnclex\n\tfldt %[a]\n\t" instruction \
                 "\n\tfstpt %[r]\n\tfnstsw %[sw]"                     \
                 : [r] "=m"(result), [sw] "=m"(status)                \
                 : [a] "m"(a), [cw] "m"(control)                      \
                 : "st");                                             \
    return status;                                                    \
  }
X87_UNARY(x87RoundToInteger, "frndint")
X87_UNARY(x87Negate, "fchs")
X87_UNARY(x87Absolute, "fabs")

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

template <typename Integer>
std::uint64_t integerBits(Integer n) {
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(n));
}

}  // namespace

const char* operationName(Operation operation) {
  static const char* const names[OperationCount] = {"add",
                                                    "subtract",
                                                    "multiply",
                                                    "divide",
                                                    "compare",
                                                    "compare quiet",
                                                    "load int32",
                                                    "load int64",
                                                    "store int32",
                                                    "store int64",
                                                    "truncate int32",
                                                    "truncate int64",
                                                    "load float",
                                                    "load double",
                                                    "store double",
                                                    "round to nearest",
                                                    "round toward zero",
                                                    "negate",
                                                    "absolute",
                                                    "subtract reversed",
                                                    "divide reversed",
                                                    "add double",
                                                    "multiply double",
                                                    "add int32"};
  return names[static_cast<int>(operation)];
}

Outcome onX87(Operation operation, const Operands& in, std::uint16_t controlWord) {
  Outcome out;
  std::uint16_t status = 0;
  const std::uint16_t control = controlWord & ~RoundingControl;
  std::int32_t int32 = 0;
  std::int64_t int64 = 0;
  switch (operation) {
    case Operation::Add:
      status = x87Add(in.a, in.b, out.value, control);
      break;
    case Operation::Subtract:
      status = x87Subtract(in.a, in.b, out.value, control);
      break;
    case Operation::Multiply:
      status = x87Multiply(in.a, in.b, out.value, control);
      break;
    case Operation::Divide:
      status = x87Divide(in.a, in.b, out.value, control);
      break;
    case Operation::Compare:
      status = x87Compare(in.a, in.b, control);
      out.bits = relationBits(status);
      break;
    case Operation::CompareQuiet:
      status = x87CompareQuiet(in.a, in.b, control);
      out.bits = relationBits(status);
      break;
    case Operation::LoadInt32:
      status = x87LoadInt32(static_cast<std::int32_t>(in.bits), out.value, control);
      break;
    case Operation::LoadInt64:
      status = x87LoadInt64(static_cast<std::int64_t>(in.bits), out.value, control);
      break;
    case Operation::StoreInt32:
      status = x87StoreInt32(in.a, int32, control);
      out.bits = integerBits(int32);
      break;
    case Operation::StoreInt64:
      status = x87StoreInt64(in.a, int64, control);
      out.bits = integerBits(int64);
      break;
    case Operation::TruncateInt32:
      status = x87TruncateInt32(in.a, int32, control);
      out.bits = integerBits(int32);
      break;
    case Operation::TruncateInt64:
      status = x87TruncateInt64(in.a, int64, control);
      out.bits = integerBits(int64);
      break;
    case Operation::LoadFloat:
      status = x87LoadFloat(static_cast<std::uint32_t>(in.bits), out.value, control);
      break;
    case Operation::LoadDouble:
      status = x87LoadDouble(in.bits, out.value, control);
      break;
    case Operation::StoreDouble:
      status = x87StoreDouble(in.a, out.bits, control);
      break;
    case Operation::RoundToNearest:
      status = x87RoundToInteger(in.a, out.value, control);
      break;
    case Operation::RoundTowardZero:
      status = x87RoundToInteger(in.a, out.value, control | FpuRoundTowardZero);
      break;
    case Operation::Negate:
      status = x87Negate(in.a, out.value, control);
      break;
    case Operation::Absolute:
      status = x87Absolute(in.a, out.value, control);
      break;
    case Operation::SubtractReversed:
      status = x87SubtractReversed(in.a, in.b, out.value, control);
      break;
    case Operation::DivideReversed:
      status = x87DivideReversed(in.a, in.b, out.value, control);
      break;
    case Operation::AddDouble:
      status = x87AddDouble(in.a, in.bits, out.value, control);
      break;
    case Operation::MultiplyDouble:
      status = x87MultiplyDouble(in.a, in.bits, out.value, control);
      break;
    case Operation::AddInt32:
      status = x87AddInt32(in.a, static_cast<std::int32_t>(in.bits), out.value, control);
      break;
  }
  out.flags = status & FpuAllExceptions;
  return out;
}

Outcome onUnit(Operation operation, const Operands& in) {
  Outcome out;
  std::uint16_t& raised = out.flags;
  using sx::Rounding;
  switch (operation) {
    case Operation::Add:
      out.value = sx::add(in.a, in.b, raised);
      break;
    case Operation::Subtract:
      out.value = sx::subtract(in.a, in.b, raised);
      break;
    case Operation::Multiply:
      out.value = sx::multiply(in.a, in.b, raised);
      break;
    case Operation::Divide:
      out.value = sx::divide(in.a, in.b, raised);
      break;
    case Operation::Compare:
      out.bits = static_cast<std::uint64_t>(sx::compare(in.a, in.b, raised));
      break;
    case Operation::CompareQuiet:
      out.bits = static_cast<std::uint64_t>(sx::compareQuiet(in.a, in.b, raised));
      break;
    case Operation::LoadInt32:
      out.value = sx::fromInt32(static_cast<std::int32_t>(in.bits));
      break;
    case Operation::LoadInt64:
      out.value = sx::fromInt64(static_cast<std::int64_t>(in.bits));
      break;
    case Operation::StoreInt32:
      out.bits = integerBits(sx::toInt32(in.a, Rounding::ToNearest, raised));
      break;
    case Operation::StoreInt64:
      out.bits = integerBits(sx::toInt64(in.a, Rounding::ToNearest, raised));
      break;
    case Operation::TruncateInt32:
      out.bits = integerBits(sx::toInt32(in.a, Rounding::TowardZero, raised));
      break;
    case Operation::TruncateInt64:
      out.bits = integerBits(sx::toInt64(in.a, Rounding::TowardZero, raised));
      break;
    case Operation::LoadFloat:
      out.value = sx::fromFloatBits(static_cast<std::uint32_t>(in.bits), raised);
      break;
    case Operation::LoadDouble:
      out.value = sx::fromDoubleBits(in.bits, raised);
      break;
    case Operation::StoreDouble:
      out.bits = sx::toDoubleBits(in.a, raised);
      break;
    case Operation::RoundToNearest:
      out.value = sx::roundToInteger(in.a, Rounding::ToNearest, raised);
      break;
    case Operation::RoundTowardZero:
      out.value = sx::roundToInteger(in.a, Rounding::TowardZero, raised);
      break;
    case Operation::Negate:
      out.value = sx::negate(in.a);
      break;
    case Operation::Absolute:
      out.value = sx::absolute(in.a);
      break;
    case Operation::SubtractReversed:
      out.value = sx::subtract(in.b, in.a, raised);
      break;
    case Operation::DivideReversed:
      out.value = sx::divide(in.b, in.a, raised);
      break;
    case Operation::AddDouble:
      out.value = sx::add(in.a, sx::fromDoubleBits(in.bits, raised), raised);
      break;
    case Operation::MultiplyDouble:
      out.value = sx::multiply(in.a, sx::fromDoubleBits(in.bits, raised), raised);
      break;
    case Operation::AddInt32:
      out.value = sx::add(in.a, sx::fromInt32(static_cast<std::int32_t>(in.bits)), raised);
      break;
  }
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

bool agree(Operation operation, const Operands& in, const Outcome& x87, const Outcome& unit) {
  if (operation != Operation::AddDouble && operation != Operation::MultiplyDouble)
    return x87 == unit;
  constexpr std::uint64_t ExponentBits = 0x7FF0000000000000, QuietBit = 1ULL << 51;
  const bool signallingNaN = (in.bits & ExponentBits) == ExponentBits &&
                             (in.bits & ~(ExponentBits | 1ULL << 63)) != 0 &&
                             (in.bits & QuietBit) == 0;
  if (signallingNaN)
    return true;
  Outcome withoutDenormal = unit;
  withoutDenormal.flags &= ~FpuDenormal;
  return x87 == unit || (sx::isNaNOrUnsupported(sx::classify(in.a)) && x87 == withoutDenormal);
}

std::string describe(Operation operation, const Operands& in, const Outcome& x87,
                     const Outcome& unit) {
  char text[256];
  std::snprintf(text, sizeof text, "%s a %s b %s bits %016llx: x87 %s, unit %s",
                operationName(operation), valueText(in.a).c_str(), valueText(in.b).c_str(),
                static_cast<unsigned long long>(in.bits), outcomeText(x87).c_str(),
                outcomeText(unit).c_str());
  return text;
}

void referee(Operation operation, OperandSource& source, std::uint64_t count, Tally& tally,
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

constexpr std::int32_t Bias = 16383;
constexpr std::uint64_t IntegerBit = 1ULL << 63;

// The exponents where something changes: the ends of the range, one, the integer limits, the
// double's normal and denormal limits.
constexpr std::int32_t ExponentAnchors[] = {
    0,           1,           2,           64,          Bias - 64,      Bias - 1,
    Bias,        Bias + 1,    Bias + 31,   Bias + 32,   Bias + 62,      Bias + 63,
    Bias + 64,   Bias - 1022, Bias - 1023, Bias - 1074, Bias - 1075,    Bias + 1023,
    Bias + 1024, 0x7FFD,      0x7FFE,      Bias / 2,    Bias + Bias / 2};

Value withExponent(Value v, std::int32_t exponent) {
  if (exponent < 0)
    exponent = 0;
  if (exponent > 0x7FFE)
    exponent = 0x7FFE;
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
      return static_cast<std::int32_t>(1 + below(0x7FFE));
    case 1:
      return Bias - 80 + static_cast<std::int32_t>(below(160));
    default: {
      const std::int32_t anchor = ExponentAnchors[below(std::size(ExponentAnchors))];
      const std::int32_t delta = below(4) == 0 ? static_cast<std::int32_t>(below(141)) - 70
                                               : static_cast<std::int32_t>(below(7)) - 3;
      const std::int32_t e = anchor + delta;
      return e < 1 ? 1 : e > 0x7FFE ? 0x7FFE : e;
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
      return sx::makeValue(negative, 0x7FFF, IntegerBit);
    case 6: {  // NaNs: quiet, signalling, the indefinite
      switch (below(3)) {
        case 0:
          return sx::makeValue(negative, 0x7FFF, significand() | (1ULL << 62));
        case 1: {
          std::uint64_t s = significand() & ~(1ULL << 62);
          return sx::makeValue(negative, 0x7FFF, s == IntegerBit ? s | 1 : s);
        }
        default:
          return sx::makeValue(true, 0x7FFF, 0xC000000000000000);
      }
    }
    case 7: {  // unsupported: unnormals, pseudo-infinities and pseudo-NaNs
      const std::uint64_t s = significand() & ~IntegerBit;
      const auto exponent = below(2) == 0 ? 0x7FFF : static_cast<std::uint16_t>(exponentNear());
      return sx::makeValue(negative, exponent, below(4) == 0 ? 0 : s >> below(64));
    }
    default:
      return sx::makeValue(negative, static_cast<std::uint16_t>(exponentNear()), significand());
  }
}

// For two operands: b's exponent chosen so that a op b lands where rounding, underflow or
// overflow happen.
Value OperandSource::relatedOperand(Operation operation, Value a) {
  Value b = operand();
  const std::uint16_t eb = sx::exponentOf(b), ea = sx::exponentOf(a);
  if (ea == 0x7FFF || eb == 0x7FFF || below(2) == 0)
    return b;
  const std::int32_t delta = below(2) == 0 ? static_cast<std::int32_t>(below(141)) - 70
                                           : static_cast<std::int32_t>(below(7)) - 3;
  // The result's exponent aimed at: the underflow or the overflow threshold, or one.
  static constexpr std::int32_t targets[] = {0, 1, 0x7FFE, 0x7FFF, Bias, -64};
  const std::int32_t target = targets[below(std::size(targets))];
  switch (operation) {
    case Operation::Add:
    case Operation::AddDouble:
    case Operation::Subtract:
    case Operation::Compare:
    case Operation::CompareQuiet:
      if (below(4) == 0)  // nearly a, for cancellation
        return sx::makeValue(sx::isNegative(b), ea,
                             a.significand + static_cast<std::uint64_t>(delta));
      return withExponent(b, ea + delta);
    case Operation::Multiply:
    case Operation::MultiplyDouble:
      return withExponent(b, target - ea + Bias + delta);
    case Operation::Divide:
      return withExponent(b, ea - target + Bias + delta);
    default:
      return b;
  }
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

Operands OperandSource::next(Operation operation) {
  Operands in;
  switch (operation) {
    case Operation::LoadInt32:
      in.bits = integerOperand(32);
      return in;
    case Operation::LoadInt64:
      in.bits = integerOperand(64);
      return in;
    case Operation::LoadFloat:
      in.bits = floatOperand();
      return in;
    case Operation::LoadDouble:
      in.bits = doubleOperand();
      return in;
    case Operation::Negate:
    case Operation::Absolute:
      in.a = operand();
      return in;
    case Operation::StoreInt32:
    case Operation::TruncateInt32:
      in.a = below(2) == 0 ? integerRangeOperand(32) : operand();
      return in;
    case Operation::StoreInt64:
    case Operation::TruncateInt64:
    case Operation::RoundToNearest:
    case Operation::RoundTowardZero:
      in.a = below(2) == 0 ? integerRangeOperand(64) : operand();
      return in;
    case Operation::StoreDouble:
      in.a = below(2) == 0 ? doubleRangeOperand() : operand();
      return in;
    case Operation::SubtractReversed:
      in.a = operand();
      in.b = relatedOperand(Operation::Subtract, in.a);
      return in;
    case Operation::DivideReversed:  // b / a: the dividend b related to the divisor a
      in.b = operand();
      in.a = relatedOperand(Operation::Divide, in.b);
      if (below(4) == 0)
        in.b.significand = nearlyHalfwayDividend(in.a.significand, significand());
      return in;
    case Operation::AddDouble:
    case Operation::MultiplyDouble:
      in.a = operand();
      in.bits = below(2) == 0 ? doubleNear(relatedOperand(operation, in.a)) : doubleOperand();
      return in;
    case Operation::AddInt32:
      in.a = below(2) == 0 ? integerRangeOperand(32) : operand();
      in.bits = integerOperand(32);
      return in;
    default:
      in.a = operand();
      in.b = relatedOperand(operation, in.a);
      if (operation == Operation::Divide && below(4) == 0)
        in.a.significand = nearlyHalfwayDividend(in.b.significand, significand());
      return in;
  }
}

}  // namespace test_kit::referee
