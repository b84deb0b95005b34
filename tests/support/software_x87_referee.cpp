/*
 * Draws operands for one operation, runs them on the x87 and on the unit, and counts the cases
 * where the two outcomes differ. agree makes that judgment, and describe writes the text kept for
 * the first differences. Counts and texts add up in the caller's Tally, so one Tally can serve
 * several operations.
 */
#include "support/software_x87_referee.h"

#include <cstdio>

#include "platform/software_x87/classification.h"

namespace test_kit::referee {

namespace sx = software_x87;

namespace {

using sx::Value;

std::string valueText(Value v) {
  char text[48];
  // Hexadecimal keeps every bit visible: 1.0 prints as +3fff:8000000000000000.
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
  // The unit's load has already quieted such a NaN, so the choice between it and a NaN in a can
  // differ from the x87's; the outcomes are not compared.
  if (signallingNaN)
    return true;
  Outcome withoutDenormal = unit;
  // With a NaN in a and the double's bits 1, a denormal, the unit's load raises denormal where the
  // x87 does not.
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
    // The limit applies to the texts of the whole Tally; past it, differences are still counted.
    if (tally.firstDifferences.size() < keep)
      tally.firstDifferences.push_back(describe(operation, operands, x87, unit));
  }
}

}  // namespace test_kit::referee
