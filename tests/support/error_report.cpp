#include "support/error_report.h"

#include <regex>

namespace test_kit {

ErrorReport parseErrorReport(const std::string& output) {
  ErrorReport report;
  const size_t start = output.find("Runtime error ");
  if (start == std::string::npos)
    return report;
  static const std::regex first("Runtime error ([0-9]+) at 0x([0-9A-F]{8})\r\n");
  static const std::regex line("  0x([0-9A-F]{8})\r\n");
  std::smatch match;
  std::string rest = output.substr(start);
  if (!std::regex_search(rest, match, first, std::regex_constants::match_continuous))
    return report;
  report.errorNumber = std::stoi(match[1]);
  report.errorAddress = static_cast<std::uint32_t>(std::stoul(match[2], nullptr, 16));
  rest = match.suffix();
  while (std::regex_search(rest, match, line, std::regex_constants::match_continuous)) {
    report.lines.push_back(static_cast<std::uint32_t>(std::stoul(match[1], nullptr, 16)));
    rest = match.suffix();
  }
  report.wellFormed = rest == "\r\n";
  return report;
}

}  // namespace test_kit
