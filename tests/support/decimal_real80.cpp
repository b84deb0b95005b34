// The decimal number is an exact fraction num / den of natural numbers; 66 or 67 bits of its
// quotient, scaled by a power of two, and whether a remainder is left are all that the rounding
// needs.
#include "support/decimal_real80.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/real80_fields.h"

namespace test_kit {
namespace {

// A natural number in 32-bit limbs, lowest first, without zero limbs on top.
using Natural = std::vector<std::uint32_t>;

constexpr int ExponentBias = 16383;
// The weight of a denormal's last bit, the finest any Real80 has.
constexpr int LowestBitExponent = 1 - ExponentBias - 63;

// n * factor + addend.
void multiplyAdd(Natural& n, std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : n) {
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0)
    n.push_back(static_cast<std::uint32_t>(carry));
}

void timesTenToThe(Natural& n, int power) {
  for (; power >= 9; power -= 9)
    multiplyAdd(n, 1000000000, 0);
  for (; power > 0; --power)
    multiplyAdd(n, 10, 0);
}

int bitLength(const Natural& n) {
  return n.empty() ? 0 : static_cast<int>(n.size() - 1) * 32 + std::bit_width(n.back());
}

bool bitAt(const Natural& n, int position) {
  const auto index = static_cast<std::size_t>(position / 32);
  return position >= 0 && index < n.size() && ((n[index] >> (position % 32)) & 1) != 0;
}

Natural shiftedLeft(const Natural& n, int bits) {
  Natural shifted(static_cast<std::size_t>(bits / 32), 0);
  std::uint32_t carry = 0;
  for (const std::uint32_t limb : n) {
    shifted.push_back(limb << (bits % 32) | carry);
    carry = bits % 32 == 0 ? 0 : limb >> (32 - bits % 32);
  }
  if (carry != 0)
    shifted.push_back(carry);
  return shifted;
}

bool atLeast(const Natural& a, const Natural& b) {
  if (a.size() != b.size())
    return a.size() > b.size();
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i])
      return a[i] > b[i];
  }
  return true;
}

// a - b, a being at least b.
void subtract(Natural& a, const Natural& b) {
  std::uint64_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::uint64_t taken = (i < b.size() ? b[i] : 0) + borrow;
    borrow = a[i] < taken;
    a[i] = static_cast<std::uint32_t>(a[i] - taken);
  }
  while (!a.empty() && a.back() == 0)
    a.pop_back();
}

// The quotient of num / den, below 2^bits, bit by bit; num keeps the remainder.
Natural quotient(Natural& num, const Natural& den, int bits) {
  Natural q((static_cast<std::size_t>(bits) + 31) / 32, 0);
  for (int i = bits - 1; i >= 0; --i) {
    const Natural shifted = shiftedLeft(den, i);
    if (atLeast(num, shifted)) {
      subtract(num, shifted);
      q[static_cast<std::size_t>(i / 32)] |= 1u << (i % 32);
    }
  }
  return q;
}

[[noreturn]] void malformed(std::string_view decimal) {
  std::fprintf(stderr, "nearestReal80: \"%.*s\" is no decimal number\n",
               static_cast<int>(decimal.size()), decimal.data());
  std::abort();
}

}  // namespace

Real80Fields nearestReal80(std::string_view decimal) {
  const std::string_view text = decimal;
  const bool negative = !decimal.empty() && decimal.front() == '-';
  if (negative)
    decimal.remove_prefix(1);
  Natural num;
  int exponent = 0;
  bool digits = false;
  bool point = false;
  for (; !decimal.empty(); decimal.remove_prefix(1)) {
    const char ch = decimal.front();
    if (ch >= '0' && ch <= '9') {
      multiplyAdd(num, 10, static_cast<std::uint32_t>(ch - '0'));
      if (point)
        --exponent;
      digits = true;
    } else if (ch == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!decimal.empty() && (decimal.front() == 'E' || decimal.front() == 'e')) {
    const std::string written(decimal.substr(1));
    char* end;
    exponent += static_cast<int>(std::strtol(written.c_str(), &end, 10));
    if (written.empty() || *end != '\0' || written.back() < '0' || written.back() > '9')
      malformed(text);
    decimal = {};
  }
  if (!digits || !decimal.empty())
    malformed(text);
  if (num.empty())
    return {negative, 0, 0};

  Natural den{1};
  if (exponent >= 0)
    timesTenToThe(num, exponent);
  else
    timesTenToThe(den, -exponent);
  // num / den lies within 2^(lengths - 1) and 2^(lengths + 1): scaled by 2^scale, between 2^65
  // and 2^67, so that the quotient has at least two bits below the 64 that a normal keeps.
  const int lengths = bitLength(num) - bitLength(den);
  const int scale = 66 - lengths;
  if (scale >= 0)
    num = shiftedLeft(num, scale);
  else
    den = shiftedLeft(den, -scale);
  const Natural q = quotient(num, den, 68);
  const bool remainder = !num.empty();

  // The value is q * 2^-scale: its last bit kept weighs 2^lowest, 63 below its top bit but
  // never below a denormal's last.
  int lowest = std::max(bitLength(q) - 1 - scale - 63, LowestBitExponent);
  const int dropped = lowest + scale;
  std::uint64_t significand = 0;
  for (int i = 0; i < 64; ++i)
    significand |= std::uint64_t{bitAt(q, dropped + i)} << i;
  bool belowHalf = remainder;
  for (int i = 0; i < dropped - 1; ++i)
    belowHalf |= bitAt(q, i);
  if (bitAt(q, dropped - 1) && (belowHalf || (significand & 1) != 0)) {
    if (++significand == 0) {
      significand = IntegerBit;
      ++lowest;
    }
  }
  if ((significand & IntegerBit) == 0)  // a denormal, or zero
    return {negative, 0, significand};
  const int exponentField = lowest + 63 + ExponentBias;
  if (exponentField >= ExponentSpecial)
    return {negative, ExponentSpecial, IntegerBit};
  return {negative, static_cast<std::uint16_t>(exponentField), significand};
}

}  // namespace test_kit

Real80 operator""_real80(const char* decimal) {
  return test_kit::encodeReal80(test_kit::nearestReal80(decimal));
}
