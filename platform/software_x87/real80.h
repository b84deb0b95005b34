// Real80 without an x87 unit: a class whose every operation is the software unit's
// (platform/software_x87/software_x87.h), under a control word of its own that fpuReset loads.
// An exception that the control word leaves unmasked faults inside the operation, as if the
// instruction that called the operation had faulted; where the x87 code waits right after an
// operation (multiplyAndWait), the fault is thus reported at the same step. The one exception
// that the x87 code leaves pending, that of storing a Real80 into a double, waits here too: it
// strikes at the next operation or waitForFpu, reported at that call, as the x87's strikes at
// its next waiting instruction.
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/software_x87/software_x87.h"
#include "platform/x87_format.h"

// The x87's ten bytes as they lie in memory (software_x87::Value), and nothing before them.
class Real80 {
 public:
  constexpr Real80() : value(software_x87::fromInt64(0)) {}
  constexpr Real80(int n) : value(software_x87::fromInt64(n)) {}
  constexpr Real80(std::int64_t n) : value(software_x87::fromInt64(n)) {}
  Real80(double d);  // FLD of a double: exact
  // The compiler's own long double is not this format: nothing may be computed in it.
  Real80(long double) = delete;
  explicit operator double() const;  // FST to a double: rounds, and may overflow

  static constexpr Real80 fromValue(software_x87::Value v) {
    Real80 r;
    r.value = v;
    return r;
  }
  constexpr software_x87::Value bits() const { return value; }

  friend Real80 operator+(Real80 a, Real80 b);
  friend Real80 operator-(Real80 a, Real80 b);
  friend Real80 operator*(Real80 a, Real80 b);
  friend Real80 operator/(Real80 a, Real80 b);
  friend Real80 operator-(Real80 a) { return fromValue(software_x87::negate(a.value)); }

  // <, >, <= and >= are FCOM, which takes any NaN as an invalid operation; == and != are
  // FUCOM, which takes only a signalling one so.
  friend bool operator<(Real80 a, Real80 b);
  friend bool operator>(Real80 a, Real80 b) { return b < a; }
  friend bool operator<=(Real80 a, Real80 b);
  friend bool operator>=(Real80 a, Real80 b) { return b <= a; }
  friend bool operator==(Real80 a, Real80 b);

 private:
  software_x87::Value value;
};

// |value|: FABS.
inline Real80 absolute(Real80 value) {
  return Real80::fromValue(software_x87::absolute(value.bits()));
}

// Every operation is a call into the software unit, which no optimiser folds into another.
inline Real80 opaque(Real80 value) {
  return value;
}

static_assert(sizeof(Real80) == sizeof(software_x87::Value) && std::is_standard_layout_v<Real80> &&
              std::is_trivially_copyable_v<Real80>);

inline Real80Fields decodeReal80(Real80 value) {
  const software_x87::Value v = value.bits();
  return {software_x87::isNegative(v), software_x87::exponentOf(v), v.significand};
}

// The finite normal value of these fields, as a constant.
constexpr Real80 fromNormalFields(Real80Fields fields) {
  return Real80::fromValue(
      software_x87::makeValue(fields.negative, fields.exponent, fields.significand));
}

// Loads the software unit's control word, clears its exception flags and drops a pending
// exception; it has no register stack. A C name: the resumption after a fault calls it.
extern "C" void fpuReset(std::uint16_t controlWord);

// The control word as the x87 stores it (its reserved bits as the x87 gives them), and the status
// word: the exception flags that the operations raised since the last reset, sticky as the x87's,
// and the error summary while one of them is unmasked. It has no stack fault, condition codes or
// stack top.
std::uint16_t fpuControlWord();
std::uint16_t fpuStatusWord();

// A pending exception strikes here, at this call.
void waitForFpu();

inline Real80 multiplyAndWait(Real80 a, Real80 b) {
  return a * b;
}

// Truncation toward zero with every exception masked, whatever the control word says, as the x87
// code truncates between two control-word loads (platform/x87/x87_truncation.h): a pending
// exception strikes first; integerPart and fraction then clear the exception flags, and toInt64
// leaves its own, pending if the control word unmasks them.
class TowardZero {
 public:
  TowardZero() {}  // there is no control word to save: each truncation says its rounding
  Real80 integerPart(Real80 value) const;
  Real80 fraction(Real80 value) const;  // value - integerPart(value), exact
  std::int64_t toInt64(Real80 value) const;
};
