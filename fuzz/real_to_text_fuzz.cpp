// realToText on arbitrary 80-bit patterns with any kind, width, decimals and capacity.
//
// Input layout (shorter inputs are ignored): 10 bytes of the value (little-endian, as in memory),
// then the kind (byte modulo 6), the width (16 bits: -32768 to 255 as they are, and every value
// above 255 stands for WidthNotGiven), the decimals (32 bits, any value) and the capacity (byte
// modulo 255, plus 1).
//
// Invariants checked on every input:
// - the text stays within the capacity: the result ends right at an inaccessible page, and it is
//   the text made with capacity 255, cut at the end;
// - that text has the shape of the fixed form, the exponent form or Inf/-Inf/NaN, right-aligned
//   in the width, with the kind's digit counts;
// - its digits are those of the value: the number it shows lies within ten units of its last
//   significant digit from the value, and it has no more significant digits than the kind;
// - a magnitude below a tenth of the last decimal place of the fixed form shows as "0" and
//   zeros, signed, however small it is;
// - it is the reference's text: the same steps, their Real80 operations done in integer
//   arithmetic and rounded as the x87 rounds them, laid out on a work text;
// - under the program's own control word nothing faults, except that a pattern the x87 does
//   not support (an unnormal) must fault as an invalid operand: the program ends with run-time
//   error 207 there, and such an input is not looked at further.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "convert/convert.h"
#include "fuzz/fuzz_support.h"
#include "support/fpu_faults.h"
#include "support/printable.h"
#include "support/real80_fields.h"
#include "support/real_to_text_steps.h"

namespace {

using fuzzing::fail;

constexpr std::size_t InputSize = 10 + 1 + 2 + 4 + 1;  // -max_len below

struct Request {
  Real80 value;
  Real80Fields fields;
  RealKind kind;
  std::int32_t width;  // as passed
  std::int32_t decimals;
  std::int32_t capacity;

  const test_kit::RealKindFigures& parameters() const { return test_kit::realKindFigures(kind); }
  bool negative() const { return fields.negative; }
  // The x87 takes a pattern with a non-zero exponent field and a clear integer bit (an
  // unnormal, or a pseudo-infinity or pseudo-NaN) as an invalid operand.
  bool unsupported() const {
    return fields.exponent != 0 && !(fields.significand & test_kit::IntegerBit);
  }
  bool special() const { return fields.special(); }
  // The width that the layout uses.
  int effectiveWidth() const {
    const int w = width == WidthNotGiven ? parameters().defaultWidth : width;
    return w > MaxTextLength ? MaxTextLength : w;
  }
  int effectiveDecimals() const {
    return decimals > parameters().fullDigitBudget() ? parameters().fullDigitBudget() : decimals;
  }
  // Significant digits of the exponent form.
  int exponentFormDigits() const {
    if (decimals >= 0)
      return parameters().fullDigitBudget();
    int w = effectiveWidth();
    if (w >= 0 && w < parameters().minExponentWidth)
      w = parameters().minExponentWidth;
    if (w > 0 && w < parameters().defaultWidth)
      return w - parameters().exponentChars - 2;
    return parameters().fullDigitBudget();
  }
};

template <typename T>
T take(const std::uint8_t*& data) {
  T value;
  std::memcpy(&value, data, sizeof value);
  data += sizeof value;
  return value;
}

Request decode(const std::uint8_t* data) {
  Request request{};
  std::memcpy(&request.value, data, 10);  // the value's bytes as they lie in memory
  request.fields = decodeReal80(request.value);
  data += 10;
  request.kind = take<std::uint8_t>(data) % 6;
  const auto width = take<std::int16_t>(data);
  request.width = width > MaxTextLength ? WidthNotGiven : width;
  request.decimals = take<std::int32_t>(data);
  request.capacity = take<std::uint8_t>(data) % 255 + 1;
  return request;
}

std::string describe(const Request& r, const std::string& text) {
  char line[256];
  std::snprintf(line, sizeof line, "value %s, kind %d, width %d, decimals %d, capacity %d: \"%s\"",
                test_kit::real80Text(r.fields).c_str(), r.kind, r.width, r.decimals, r.capacity,
                test_kit::printable(text).c_str());
  return line;
}

bool isDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

// The number a text shows, as its significant digits and the power of ten of the last one.
struct Shown {
  std::string digits;  // without leading or trailing zeros; empty for zero
  int power = 0;
};

Shown shownNumber(std::string digits, int powerOfLast) {
  const auto first = digits.find_first_not_of('0');
  if (first == std::string::npos)
    return {"", powerOfLast};
  digits.erase(0, first);
  const auto last = digits.find_last_not_of('0');
  powerOfLast += static_cast<int>(digits.size() - 1 - last);
  digits.erase(last + 1);
  return {digits, powerOfLast};
}

// 10^n by squaring, n >= 0: a few rounded multiplications, accurate far beyond what the check
// needs.
Real80 tenToThe(int n) {
  Real80 result = 1.0L;
  Real80 square = 10.0L;
  for (; n > 0; n >>= 1) {
    if (n & 1)
      result *= square;
    square *= square;
  }
  return result;
}

// |value| in units of 10^power, scaled in two halves so that no step leaves the Real80 range.
Real80 inUnitsOf(Real80 magnitude, int power) {
  const int half = power / 2;
  const int rest = power - half;
  magnitude = half >= 0 ? magnitude / tenToThe(half) : magnitude * tenToThe(-half);
  return rest >= 0 ? magnitude / tenToThe(rest) : magnitude * tenToThe(-rest);
}

class TextCheck {
 public:
  TextCheck(const Request& request, const std::string& text) : r_(request), text_(text) {}

  void run() {
    if (static_cast<int>(text_.size()) > MaxTextLength)
      broken("longer than 255 characters");
    const std::string body = bodyAfterPadding();
    if (r_.special())
      checkSpecial(body);
    else if (body.find('E') != std::string::npos)
      checkExponentForm(body);
    else
      checkFixedForm(body);
  }

 private:
  [[noreturn]] void broken(const char* what) const {
    fail(what, "%s", describe(r_, text_).c_str());
  }

  // The body begins after the blanks that align it; a positive number in exponent form keeps
  // one blank of its own in front.
  std::string bodyAfterPadding() const {
    const auto first = text_.find_first_not_of(' ');
    if (first == std::string::npos)
      broken("no text");
    std::string body = text_.substr(first);
    if (body.find('E') != std::string::npos && !r_.negative()) {
      if (first == 0)
        broken("a positive number in exponent form without its blank");
      body.insert(body.begin(), ' ');
    }
    const int width = r_.effectiveWidth();
    const std::size_t expected = width > static_cast<int>(body.size()) ? width - body.size() : 0;
    if (text_.size() != expected + body.size())
      broken("not right-aligned in the width");
    return body;
  }

  void checkSpecial(const std::string& body) const {
    const bool fractionClear = r_.fields.fractionBitsClear();
    if (body != (!fractionClear ? "NaN" : r_.negative() ? "-Inf" : "Inf"))
      broken("wrong name for an infinity or NaN");
  }

  void checkExponentForm(const std::string& body) const {
    // sign place, one digit, '.', the rest of the digits, 'E', sign, exponent digits
    const int digits = r_.exponentFormDigits();
    const std::size_t e = body.find('E');
    if (body.size() < 4 || body[0] != (r_.negative() ? '-' : ' ') || !isDigit(body[1]) ||
        body[2] != '.')
      broken("exponent form: bad start");
    const std::string mantissa = body.substr(1, 1) + body.substr(3, e - 3);
    for (char ch : mantissa)
      if (!isDigit(ch))
        broken("exponent form: a mantissa character that is no digit");
    // A carry into the leading digit adds one: 1 and zeros only.
    const bool carried = static_cast<int>(mantissa.size()) == digits + 1 &&
                         mantissa.find_first_not_of('0', 1) == std::string::npos &&
                         mantissa[0] == '1';
    if (static_cast<int>(mantissa.size()) != digits && !carried)
      broken("exponent form: wrong number of digits");
    if (e + 2 >= body.size() || (body[e + 1] != '+' && body[e + 1] != '-'))
      broken("exponent form: bad exponent sign");
    const std::string exponentDigits = body.substr(e + 2);
    const int minimum = r_.parameters().exponentChars - 2;
    if (static_cast<int>(exponentDigits.size()) < minimum || exponentDigits.size() > 10)
      broken("exponent form: wrong number of exponent digits");
    for (char ch : exponentDigits)
      if (!isDigit(ch))
        broken("exponent form: an exponent character that is no digit");
    if (static_cast<int>(exponentDigits.size()) > minimum && exponentDigits[0] == '0')
      broken("exponent form: exponent longer than needed");
    const int exponent = std::stoi(exponentDigits) * (body[e + 1] == '-' ? -1 : 1);
    if (r_.decimals >= 0 && exponent <= LastFixedExponent)
      broken("exponent form although decimals were asked for and the number is small");
    checkDigits(mantissa, exponent - static_cast<int>(mantissa.size()) + 1);
  }

  void checkFixedForm(const std::string& body) const {
    if (r_.decimals < 0)
      broken("fixed form although no decimals were asked for");
    std::size_t at = 0;
    if (r_.negative() != (body[0] == '-'))
      broken("fixed form: sign");
    if (r_.negative())
      ++at;
    const std::size_t point = body.find('.');
    const std::string integer = body.substr(at, point == std::string::npos ? point : point - at);
    const int decimals = r_.effectiveDecimals();
    const std::string fraction = point == std::string::npos ? "" : body.substr(point + 1);
    if (integer.empty() || integer.size() > LastFixedExponent + 1)
      broken("fixed form: number of integer digits");
    if ((decimals > 0) != (point != std::string::npos) ||
        static_cast<int>(fraction.size()) != decimals)
      broken("fixed form: number of decimals");
    for (char ch : integer + fraction)
      if (!isDigit(ch))
        broken("fixed form: a character that is no digit");
    checkDigits(integer + fraction, -decimals);
    checkNoDigitBelowATenthOfTheLastPlace(body, decimals);
  }

  // A magnitude below a tenth of the last decimal place shows no digit at all, however small:
  // scaling it up to its leading digit uses up every decimal first, and nothing is left to
  // round. The margin covers the kinds' tolerances (at most 1e-9 off the 0.1 that the scaling
  // compares with) and the rounding of the scaling.
  void checkNoDigitBelowATenthOfTheLastPlace(const std::string& body, int decimals) const {
    const Real80 magnitude = r_.value < 0 ? -r_.value : r_.value;
    if (!(inUnitsOf(magnitude, -(decimals + 1)) < 1 - 2e-8L))
      return;
    const std::string zero = decimals > 0 ? "0." + std::string(decimals, '0') : "0";
    if (body != (r_.negative() ? "-" : "") + zero)
      broken("fixed form: a digit below a tenth of the last place");
  }

  // The digits are the value's: at most the kind's significant digits, and within ten units of
  // the last of them (the conversion's tolerances and its dropped digits stay below that).
  void checkDigits(const std::string& digits, int powerOfLast) const {
    const Shown shown = shownNumber(digits, powerOfLast);
    if (static_cast<int>(shown.digits.size()) > r_.parameters().fullDigitBudget())
      broken("more significant digits than the kind has");
    // Zero shows as zero digits; for any other value compare in units of its last shown digit,
    // or of the last digit place the text has when it shows no digit at all.
    Real80 shownUnits = 0;
    for (char ch : shown.digits)
      shownUnits = shownUnits * 10 + (ch - '0');
    const Real80 magnitude = r_.value < 0 ? -r_.value : r_.value;
    const Real80 actualUnits = inUnitsOf(magnitude, shown.power);
    const Real80 difference =
        shownUnits > actualUnits ? shownUnits - actualUnits : actualUnits - shownUnits;
    if (!(difference <= 10))
      broken("digits far from the value");
  }

  const Request& r_;
  const std::string& text_;
};

// The text with the given capacity, or false when the conversion raised an exception that the
// program's control word leaves unmasked, which in the program is a run-time error. (A masked
// run cannot tell, since the truncations clear the flags.)
bool convert(const Request& request, CountedString& result, std::int32_t capacity,
             std::string& text) {
  const bool completed = test_kit::completesUnder(FpuControlDefault, [&] {
    realToText(request.value, request.width, request.decimals, request.kind, result, capacity);
  });
  text.assign(result.chars, result.count);
  return completed;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::addDefaultFlags(argc, argv, {"-max_len=18"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < InputSize)
    return 0;
  const Request request = decode(data);

  CountedString full;
  std::string text;
  const bool completed = convert(request, full, MaxTextLength, text);
  if (request.unsupported() && !request.special()) {
    if (completed)
      fail("an invalid operand passed without a fault", "%s", describe(request, text).c_str());
    return 0;  // run-time error 207 in the program
  }
  if (!completed)
    fail("an exception would fault", "%s", describe(request, text).c_str());

  std::string cut;
  CountedString& small =
      test_kit::countedStringWithCapacity(fuzzing::guardedPage(), request.capacity);
  if (!convert(request, small, request.capacity, cut) || cut != text.substr(0, request.capacity))
    fail("capacity", "%s cut to \"%s\"", describe(request, text).c_str(),
         test_kit::printable(cut).c_str());
  TextCheck(request, text).run();

  CountedString expected;
  test_kit::realToTextStepByStep(request.fields, request.width, request.decimals, request.kind,
                                 expected, MaxTextLength);
  if (expected.view() != text)
    fail("not the reference's text", "%s, the reference gives \"%s\"",
         describe(request, text).c_str(), test_kit::printable(expected.view()).c_str());
  return 0;
}
