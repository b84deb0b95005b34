// realToText held against the reference (support/real_to_text_steps.h), which takes the same
// steps in integer arithmetic: the text of each request must be the same, character for
// character, over many values, chosen and random. The texts that both must give, worked out by
// hand, are in real_to_text_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "convert/convert.h"
#include "platform/real80.h"
#include "support/decimal_real80.h"
#include "support/real80_fields.h"
#include "support/real_to_text_steps.h"

namespace {

using test_kit::encodeReal80;

// The comparison of the requests of one test: realToText against the reference, under the
// program's control word, so that an operation that faults in the program faults here.
class Comparison {
 public:
  struct Request {
    Real80Fields value;
    std::int32_t width;
    std::int32_t decimals;
    RealKind kind;
    std::int32_t capacity = MaxTextLength;
  };

  explicit Comparison(std::string origin) : origin_(std::move(origin)) {
    fpuReset(FpuControlDefault);
  }
  // The number of requests compared goes into the test's XML report (--gtest_output=xml).
  ~Comparison() {
    fpuReset(saved_);
    ::testing::Test::RecordProperty("compared", compared_);
  }

  void check(const Request& r) {
    ++compared_;
    CountedString system;
    CountedString expected;
    realToText(encodeReal80(r.value), r.width, r.decimals, r.kind, system, r.capacity);
    test_kit::realToTextStepByStep(r.value, r.width, r.decimals, r.kind, expected, r.capacity);
    if (system.view() != expected.view() && ++differences_ <= 10) {
      ADD_FAILURE() << origin_ << ": " << test_kit::real80Text(r.value) << " width " << r.width
                    << " decimals " << r.decimals << " kind " << r.kind << " capacity "
                    << r.capacity << ": \"" << system.view() << "\", the reference gives \""
                    << expected.view() << "\"";
    }
  }
  // The request in each kind.
  void checkEachKind(Request r) {
    for (r.kind = 0; r.kind < 6; ++r.kind)
      check(r);
  }

  int differences() const { return differences_; }

 private:
  const std::uint16_t saved_ = fpuControlWord();
  std::string origin_;
  int compared_ = 0;
  int differences_ = 0;
};

// The neighbours of a finite non-zero value, `steps` units of the last significand bit away
// (negative: toward zero), across the boundaries of binades and into the denormals.
Real80Fields ulpsAway(Real80Fields value, int steps) {
  for (; steps > 0; --steps) {
    if (++value.significand == 0) {
      value.significand = test_kit::IntegerBit;
      ++value.exponent;
    } else if (value.exponent == 0 && value.significand == test_kit::IntegerBit) {
      value.exponent = 1;
    }
  }
  for (; steps < 0; ++steps) {
    if (value.exponent > 1 && value.significand == test_kit::IntegerBit) {
      value.significand = ~0ULL;
      --value.exponent;
    } else {
      if (value.exponent == 1 && value.significand == test_kit::IntegerBit)
        value.exponent = 0;
      --value.significand;
    }
  }
  return value;
}

// m * 2^power, m not zero, as fields.
Real80Fields fieldsOf(bool negative, std::uint64_t m, int power) {
  const int shift = std::countl_zero(m);
  return {negative, static_cast<std::uint16_t>(16383 + 63 - shift + power), m << shift};
}

// The values: powers of ten and their neighbours up to the largest, halves at every place,
// fractions down to the smallest, the edges of the format and patterns of a fixed generator
// over the whole exponent range; in every kind, both forms at the widths and decimals that lead
// the steps different ways, and each negated in kind 2.
TEST(RealToText, SameTextAsTheReferenceOnChosenValues) {
  std::vector<Real80> values = {0,
                                1,
                                0.5_real80,
                                9.9999_real80,
                                99.995_real80,
                                0.125_real80,
                                0.375_real80,
                                1.125_real80,
                                encodeReal80(test_kit::LargestNormal),
                                encodeReal80(test_kit::SmallestNormal),
                                encodeReal80(test_kit::LargestDenormal),
                                encodeReal80(test_kit::SmallestDenormal),
                                encodeReal80(test_kit::PlusInfinity),
                                encodeReal80(test_kit::QuietNaN),
                                encodeReal80(test_kit::SignallingNaN)};
  Real80 power = 1;
  for (int exponent = 0; exponent <= 38; exponent += 2, power = power * 100) {
    values.insert(values.end(),
                  {power, power * 10, power - 1, power + 0.5_real80, 1 / power, 5 / (power * 10),
                   0.995_real80 / power, 123456789.125_real80 * power});
  }
  const Real80 smallest = 1E-4000_real80;
  for (Real80 tiny = 1E-20_real80; tiny > smallest; tiny = tiny / 1E97_real80)
    values.push_back(tiny);
  std::uint64_t state = 0x9E3779B97F4A7C15;
  for (int i = 0; i < 60; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto exponent = static_cast<std::uint16_t>((state >> 49) % Real80Fields::ExponentSpecial);
    const std::uint64_t significand = (state << 11) ^ (state >> 7);
    values.push_back(encodeReal80(
        {false, exponent, exponent == 0 ? significand >> 1 : significand | test_kit::IntegerBit}));
  }

  // The exponent form at the default, the narrowest, a middle and a padded width; the fixed
  // form without decimals, with two and with every digit; each form also cut.
  const Comparison::Request layouts[] = {
      {{}, WidthNotGiven, -1, 0}, {{}, 0, -1, 0},  {{}, 11, -1, 0},
      {{}, 30, -1, 0, 6},         {{}, 0, 0, 0},   {{}, 30, 2, 0},
      {{}, WidthNotGiven, 17, 0}, {{}, 11, 17, 0}, {{}, 0, 2, 0, 6},
  };
  // Beyond 10^+-60 a conversion takes thousands of steps, and the fixed form shows the exponent
  // form or zeros: the exponent form at two widths and the fixed form once do there.
  const std::size_t farLayouts[] = {0, 1, 5};
  Comparison comparison("chosen");
  for (const Real80 value : values) {
    const Real80Fields fields = decodeReal80(value);
    const bool far = fields.exponent < 16383 - 200 || fields.exponent > 16383 + 200;
    for (std::size_t i = 0; i < std::size(layouts); ++i) {
      if (far && std::find(std::begin(farLayouts), std::end(farLayouts), i) == std::end(farLayouts))
        continue;
      Comparison::Request request = layouts[i];
      request.value = fields;
      comparison.checkEachKind(request);
      request.value.negative = !request.value.negative;
      request.kind = 2;
      comparison.check(request);
    }
  }
  EXPECT_EQ(comparison.differences(), 0);
}

// Near each power of ten the quotients of the integer digits and the scaled fraction meet the
// thresholds 1 - tolerance and 0.1 - tolerance: the power as the x87 makes it by repeated
// multiplication or division and its neighbours, in every kind. All powers up to 10^60 either
// way, two units either side, in both forms; beyond that, where the fixed form shows the
// exponent form or zeros, every 97th, one unit either side, in the exponent form.
TEST(RealToText, SameTextAsTheReferenceNearPowersOfTen) {
  std::vector<Real80Fields> values;
  Real80 up = 1;
  Real80 down = 1;
  for (int exponent = 0; exponent <= 4950; ++exponent, down = down / 10) {
    for (int steps = -2; steps <= 2; ++steps) {
      if (exponent <= 60 || (exponent % 97 == 0 && steps >= -1 && steps <= 1)) {
        if (exponent <= 4932)
          values.push_back(ulpsAway(decodeReal80(up), steps));
        values.push_back(ulpsAway(decodeReal80(down), steps));
      }
    }
    if (exponent < 4932)
      up = up * 10;
  }
  Comparison comparison("near a power of ten");
  for (const Real80Fields& value : values) {
    comparison.checkEachKind({value, WidthNotGiven, -1, 0});
    if (value.exponent > 16383 - 210 && value.exponent < 16383 + 210) {  // within 10^+-63
      comparison.checkEachKind({value, 0, -1, 0});
      for (const std::int32_t decimals : {0, 2, 17})
        comparison.checkEachKind({value, 0, decimals, 0});
    }
  }
  EXPECT_EQ(comparison.differences(), 0);
}

// Exact ties: a value whose first digit beyond the budget is a 5 with nothing after it,
// N * 10^e with N of `digits` digits ending in 5, and its neighbours one unit either side. The
// budget ends right before the 5: in the exponent form through the width, in the fixed form
// through the decimals. Such a value is exact when N * 5^e fits 64 bits (e >= 0) or when 5^-e
// divides N (e < 0); then it is (N * 5^e) * 2^e or (N / 5^-e) * 2^e.
TEST(RealToText, SameTextAsTheReferenceAtTies) {
  std::uint64_t state = 0x2545F4914F6CDD1D;
  auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 11;
  };
  Comparison comparison("at a tie");
  for (int digits = 1; digits <= 18; ++digits) {
    std::uint64_t low = 1;
    for (int i = 1; i < digits; ++i)
      low *= 10;
    const std::uint64_t high = low * 10 - 1;
    for (int e = -30; e <= 25; ++e) {
      std::uint64_t fivePower = 1;  // 5^|e|, while it stays below 2^64 / 10
      bool fits = true;
      for (int i = 0; i < (e < 0 ? -e : e) && fits; ++i) {
        fits = fivePower < UINT64_MAX / 50;
        fivePower *= 5;
      }
      if (!fits)
        continue;
      for (int draw = 0; draw < 3; ++draw) {
        std::uint64_t m;
        if (e >= 0) {
          const std::uint64_t n = (low + next() % (high - low + 1)) / 10 * 10 + 5;
          if (n > high || n > UINT64_MAX / fivePower)
            continue;
          m = n * fivePower;
        } else {
          // N = j * 5^-e with j odd and N of `digits` digits.
          const std::uint64_t first = (low + fivePower - 1) / fivePower;
          const std::uint64_t last = high / fivePower;
          if (first > last)
            continue;
          m = (first + next() % (last - first + 1)) | 1;
          if (m > last)
            continue;
        }
        const bool negative = (next() & 1) != 0;
        for (int steps = -1; steps <= 1; ++steps) {
          const Real80Fields value = ulpsAway(fieldsOf(negative, m, e), steps);
          for (RealKind kind = 0; kind < 6; ++kind) {
            const test_kit::RealKindFigures& figures = test_kit::realKindFigures(kind);
            const std::int32_t budget = digits - 1;
            const std::int32_t width = budget == figures.fullDigitBudget()
                                           ? WidthNotGiven
                                           : budget + figures.exponentChars + 2;
            comparison.check({value, width, -1, kind});
            if (e < 0)
              comparison.check({value, 0, -e - 1, kind});
          }
        }
      }
    }
  }
  EXPECT_EQ(comparison.differences(), 0);
}

// A fresh sample each run, 10^5 values with a request each: exponents mostly where the fixed
// form shows integer digits, fractions and the switch to the exponent form, a few over the whole
// range and among the denormals (each of those takes thousands of steps); significands full or
// cut short, so that short binary fractions and integers come up. The seed is printed with every
// difference; REAL_TO_TEXT_SEED gives it back.
TEST(RealToText, SameTextAsTheReferenceOnRandomValues) {
  std::uint64_t seed =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  if (const char* given = std::getenv("REAL_TO_TEXT_SEED"))
    seed = std::strtoull(given, nullptr, 0);
  std::uint64_t state = seed;
  // splitmix64
  auto next = [&state] {
    std::uint64_t z = state += 0x9E3779B97F4A7C15;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
  };
  auto below = [&next](std::uint64_t bound) { return next() % bound; };

  constexpr int Samples = 100000;
  char origin[64];
  std::snprintf(origin, sizeof origin, "REAL_TO_TEXT_SEED=0x%016llx",
                static_cast<unsigned long long>(seed));
  Comparison comparison(origin);
  for (int i = 0; i < Samples; ++i) {
    Real80Fields value{(next() & 1) != 0, 0, next() | test_kit::IntegerBit};
    if (below(4) == 0)
      value.significand &= ~0ULL << below(64);
    const std::uint64_t range = below(128);
    if (range < 2)
      value.exponent = static_cast<std::uint16_t>(1 + below(Real80Fields::ExponentSpecial - 1));
    else if (range == 2)
      value.significand >>= below(64);  // a denormal, a pseudo-denormal or zero
    else if (range < 32)
      value.exponent = static_cast<std::uint16_t>(16383 - 130 + below(261));
    else
      value.exponent = static_cast<std::uint16_t>(16383 - 70 + below(141));

    const std::uint64_t form = below(10);
    const std::int32_t decimals = form < 4   ? -1
                                  : form < 9 ? static_cast<std::int32_t>(below(18))
                                  : form == 9 && below(2) == 0
                                      ? static_cast<std::int32_t>(18 + below(20))
                                      : -static_cast<std::int32_t>(2 + below(100));
    const std::uint64_t widthChoice = below(8);
    const std::int32_t width = widthChoice == 0   ? WidthNotGiven
                               : widthChoice == 1 ? 0
                               : widthChoice <= 5 ? static_cast<std::int32_t>(below(31))
                               : widthChoice == 6 ? -1 - static_cast<std::int32_t>(below(10))
                                                  : 256 + static_cast<std::int32_t>(below(1000));
    const std::int32_t capacity =
        below(8) == 0 ? 1 + static_cast<std::int32_t>(below(254)) : MaxTextLength;
    comparison.check({value, width, decimals, static_cast<RealKind>(below(6)), capacity});
  }
  EXPECT_EQ(comparison.differences(), 0);
}

}  // namespace
