// The error report as the program writes it, read back into its parts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_kit {

// "Runtime error N at 0xHHHHHHHH", "  0xHHHHHHHH" lines, and an empty line, each ended by CR LF.
struct ErrorReport {
  bool wellFormed = false;
  int errorNumber = 0;
  std::uint32_t errorAddress = 0;
  std::vector<std::uint32_t> lines;  // the addresses of the lines after the first
};

// Parses the report that starts at the first "Runtime error " in `output` and must run to its
// end.
ErrorReport parseErrorReport(const std::string& output);

}  // namespace test_kit
