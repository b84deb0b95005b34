#include "support/error_report.h"

#include <string_view>

// Read with plain string operations rather than std::regex: the two patterns are fixed, and
// <regex> made this the longest source of the test kit to compile, in every build that has the kit
// (doc/benchmarks.md).
namespace test_kit {
namespace {

// Takes `prefix` off the front of `rest`, if `rest` starts with it.
bool take(std::string_view& rest, std::string_view prefix) {
  if (!rest.starts_with(prefix))
    return false;
  rest.remove_prefix(prefix.size());
  return true;
}

// Takes the decimal digits at the front of `rest`, at least one.
bool takeDigits(std::string_view& rest, std::string_view& digits) {
  size_t count = 0;
  while (count < rest.size() && rest[count] >= '0' && rest[count] <= '9')
    ++count;
  if (count == 0)
    return false;
  digits = rest.substr(0, count);
  rest.remove_prefix(count);
  return true;
}

// Takes "0x" and the eight upper-case hexadecimal digits of an address off the front of `rest`.
bool takeAddress(std::string_view& rest, std::uint32_t& address) {
  if (!rest.starts_with("0x") || rest.size() < 10)
    return false;
  std::uint32_t value = 0;
  for (const char c : rest.substr(2, 8)) {
    if (c >= '0' && c <= '9')
      value = value << 4 | static_cast<std::uint32_t>(c - '0');
    else if (c >= 'A' && c <= 'F')
      value = value << 4 | static_cast<std::uint32_t>(c - 'A' + 10);
    else
      return false;
  }
  address = value;
  rest.remove_prefix(10);
  return true;
}

// Takes one "  0xHHHHHHHH" line off the front of `rest`; leaves `rest` as it was if none is there.
bool takeLine(std::string_view& rest, std::uint32_t& address) {
  std::string_view line = rest;
  if (!take(line, "  ") || !takeAddress(line, address) || !take(line, "\r\n"))
    return false;
  rest = line;
  return true;
}

}  // namespace

ErrorReport parseErrorReport(const std::string& output) {
  ErrorReport report;
  const size_t start = output.find("Runtime error ");
  if (start == std::string::npos)
    return report;
  std::string_view rest = std::string_view(output).substr(start);
  std::string_view number;
  std::uint32_t address = 0;
  if (!take(rest, "Runtime error ") || !takeDigits(rest, number) || !take(rest, " at ") ||
      !takeAddress(rest, address) || !take(rest, "\r\n"))
    return report;
  report.errorNumber = std::stoi(std::string(number));
  report.errorAddress = address;
  while (takeLine(rest, address))
    report.lines.push_back(address);
  report.wellFormed = rest == "\r\n";
  return report;
}

}  // namespace test_kit
