/*
 * Runs one operation twice on the same operands, once as an x87 instruction in inline assembly and
 * once through the software unit, and puts both results in one shape that == can compare. Table
 * pairs the two forms of each operation; onX87 and onUnit each call one form of an entry. An x87
 * form returns the raw status word, from which onX87 takes the flags, while a unit form writes its
 * flags into the Outcome itself. The two forms of an entry must fill the same field, value or
 * bits, because the other stays zero.
 */
#include "support/software_x87_operations.h"

namespace test_kit::referee {

namespace sx = software_x87;

namespace {

using sx::Rounding;

// Rounding toward zero sets both bits of the rounding control field.
constexpr std::uint16_t RoundingControl = FpuRoundTowardZero;
constexpr std::uint16_t ConditionC0 = 0x0100, ConditionC2 = 0x0400, ConditionC3 = 0x4000;

// Turns the condition codes of a comparison into the number of the matching Relation, the form in
// which the unit's entries store theirs. The x87 forms load a last, so the instruction compares a
// with b: for 1 and 2 it sets C0 alone, which gives Less.
std::uint64_t relationBits(std::uint16_t status) {
  switch (status & (ConditionC0 | ConditionC2 | ConditionC3)) {
    case 0:
      return static_cast<std::uint64_t>(sx::Relation::Greater);
    case ConditionC0:
      return static_cast<std::uint64_t>(sx::Relation::Less);
    case ConditionC3:
      return static_cast<std::uint64_t>(sx::Relation::Equal);
    // An unordered comparison sets all three codes, 0x4500 together.
    default:
      return static_cast<std::uint64_t>(sx::Relation::Unordered);
  }
}

// An integer's bits, sign-extended to 64; a double's as they are.
template <typename Integer>
std::uint64_t integerBits(Integer n) {
  // Going through int64_t extends the sign: an int32 of -2 becomes 0xFFFFFFFFFFFFFFFE. The x87
  // stores and the unit's integer entries both come through here, so equal integers give equal
  // bits. For a uint64_t the two casts cancel out.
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
// b is loaded first, so a is in st and b in st(1). With st as the destination, fsub gives a - b
// and fsubr gives b - a; fdiv and fdivr follow the same pattern. The macro then pops the result
// and b, which leaves the register stack as it was; values left behind would in time overflow its
// eight registers.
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
       // The cast matches the one in relationBits, so the same Relation gives the same number on
       // both sides.
       out.bits = static_cast<std::uint64_t>(sx::compare(in.a, in.b, out.flags));
     },
     &Source::forSum},
    {"compare quiet", x87CompareQuiet,
     [](const Operands& in, Outcome& out) {
       // fucompp differs from fcompp on quiet NaNs, for which it raises no invalid; signalling
       // NaNs and unsupported encodings still raise it.
       out.bits = static_cast<std::uint64_t>(sx::compareQuiet(in.a, in.b, out.flags));
     },
     &Source::forSum},
    {"load int32", x87LoadInt32,
     [](const Operands& in, Outcome& out) {
       // The operand arrives sign-extended to 64 bits, and the cast takes the low 32, as the x87
       // form does. A 64-bit significand holds each int32 exactly, so there are no flags to pass.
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
       // fistpl rounds by the control word, whose rounding field onX87 has cleared to nearest with
       // ties to even: 2.5 is stored as 2 and 3.5 as 4.
       out.bits = integerBits(sx::toInt32(in.a, Rounding::ToNearest, out.flags));
     },
     &Source::forInt32Store},
    {"store int64", x87StoreInt64,
     [](const Operands& in, Outcome& out) {
       // For a NaN, an infinity or a value out of range, the masked fistpll stores
       // 0x8000000000000000 and raises invalid; the unit is held to the same bits.
       out.bits = integerBits(sx::toInt64(in.a, Rounding::ToNearest, out.flags));
     },
     &Source::forInt64Store},
    {"truncate int32", x87TruncateInt32,
     [](const Operands& in, Outcome& out) {
       // fisttpl truncates whatever the control word says, so its x87 form leaves the rounding
       // alone: 2.75 gives 2 and -2.75 gives -2.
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
       // The result stays an 80-bit value. The operands of the int64 store suit it, because from
       // 2^63 upward a number in this format has no fraction left to round.
       out.value = sx::roundToInteger(in.a, Rounding::ToNearest, out.flags);
     },
     &Source::forInt64Store},
    {"round toward zero",
     [](const Operands& in, std::uint16_t control, Outcome& out) {
       // frndint has no truncating form, so the rounding bits are set here after onX87 has cleared
       // them. Without this, 1.75 would become 2 on the x87 and 1 on the unit.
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
       // The load runs before the addition and both put their flags into out.flags, so a flag from
       // the load stays even where the x87, which takes the double in one step, does not raise it.
       // The trait tells agree to allow for that.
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
       // Composed too, but with no special trait: the conversion of an int32 is exact and raises
       // nothing, so the flags come from the addition alone.
       out.value = sx::add(in.a, sx::fromInt32(static_cast<std::int32_t>(in.bits)), out.flags);
     },
     &Source::forSumWithInt32},
};

}  // namespace

// The span points at the constant Table and stays valid for the whole run. An entry inserted
// between others would shift the places of those after it and so change their operands.
std::span<const Operation> operations() {
  return Table;
}

Outcome onX87(const Operation& operation, const Operands& in, std::uint16_t controlWord) {
  Outcome out;
  // Clearing both rounding bits selects round to nearest. The precision control passes through as
  // given, and a setting below extended precision would shorten the x87's sums, products and
  // quotients.
  const std::uint16_t status = operation.x87(in, controlWord & ~RoundingControl, out);
  // Drops the condition codes and the stack top, which have no counterpart in the unit's flags and
  // would make equal results differ.
  out.flags = status & FpuAllExceptions;
  return out;
}

Outcome onUnit(const Operation& operation, const Operands& in) {
  // Starts with no flags, since the unit forms only add to those already there.
  Outcome out;
  operation.unit(in, out);
  return out;
}

}  // namespace test_kit::referee
