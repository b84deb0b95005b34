// Real80 on a processor with an x87 unit: the unit's own 80-bit type, every operation on it one
// x87 instruction, and the few control operations that the system needs beyond arithmetic.
#pragma once

#include <cstdint>

#include "platform/x87_format.h"

// The x87 double-extended value: sign bit, 15-bit exponent, 64-bit significand with an explicit
// integer bit, in the first ten bytes of its 12 (i386) or 16 (x86-64). Every operation on it is
// one x87 instruction, rounded as the control word says.
using Real80 = long double;
static_assert(sizeof(Real80) >= 10 && __LDBL_MANT_DIG__ == 64, "Real80 must be the x87 format");

// |value|: FABS.
inline Real80 absolute(Real80 value) {
  return __builtin_fabsl(value);
}

// The value, hidden from the optimiser: what is computed with it is computed at run time, one
// x87 operation each (x * 1.0 and x * -1.0 would otherwise fold into nothing or a sign change,
// and 1 - a constant into a constant).
inline Real80 opaque(Real80 value) {
  asm("" : "+t"(value));
  return value;
}

Real80Fields decodeReal80(Real80 value);

// The finite normal value of these fields, as a constant: the significand, which the type holds
// exactly, scaled by powers of two, each exact.
constexpr Real80 fromNormalFields(Real80Fields fields) {
  Real80 value = fields.significand;
  const int scale = fields.exponent - Real80Fields::ExponentBias - 63;
  for (int k = scale; k < 0; ++k)
    value /= 2;
  for (int k = scale; k > 0; --k)
    value *= 2;
  return fields.negative ? -value : value;
}

// Empties the register stack, clears every exception flag and the pending exception, then
// loads the control word. A C name: the resumption after a fault calls it.
extern "C" void fpuReset(std::uint16_t controlWord);

// The control and status words as FNSTCW and FNSTSW store them. Neither waits: reading the
// status word never delivers the exception that it shows pending (FpuErrorSummary).
std::uint16_t fpuControlWord();
std::uint16_t fpuStatusWord();

// Where a pending exception strikes. An x87 instruction that raises an unmasked exception only
// records it; a processor delivers it at the next *waiting* x87 instruction, whichever that is,
// while an emulated x87 (qemu's) delivers it only at an explicit FWAIT. The two report a fault
// at the same address exactly when that next waiting instruction is an FWAIT, so every place
// where a fault may arise is followed by one before any other x87 instruction can run:
//
// - an operation that may raise is one asm statement with its FWAIT (multiplyAndWait), so that
//   no compiler can put an instruction between them;
// - a raising operation that the compiler emits itself (storing a Real80 into a narrower
//   variable) is waited for by the code that runs next, before its first x87 instruction
//   (waitForFpu, which also keeps memory accesses from moving above it).
//
// tests/x87_delivery/check.py holds every fault path of the built programs to that rule.
inline void waitForFpu() {
  asm volatile("fwait" ::: "memory");
}

// a * b, with a pending overflow or invalid operation delivered at the FWAIT right after it.
inline Real80 multiplyAndWait(Real80 a, Real80 b) {
  Real80 product;
  asm volatile("fmulp\n\tfwait" : "=t"(product) : "0"(a), "u"(b) : "st(1)");
  return product;
}

// Truncation toward zero: platform/x87/x87_truncation.h.
