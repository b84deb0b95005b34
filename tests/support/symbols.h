// The function symbols of a 32-bit executable, read from its ELF symbol table, to tell which
// routine a code address lies in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_kit {

class SymbolTable {
 public:
  explicit SymbolTable(const std::string& executablePath);
  // The function that holds `address`, or "" when none does.
  std::string functionAt(std::uint32_t address) const;
  // The address of a symbol, or 0 when there is none of that name.
  std::uint32_t addressOf(const std::string& name) const;
  // The target of the 5-byte relative call that ends right before `address`, or 0 when the
  // bytes there are no such call.
  std::uint32_t callTargetBefore(std::uint32_t address) const;

 private:
  std::string image_;
  struct Symbol {
    std::string name;
    std::uint32_t address;
    std::uint32_t size;
  };
  std::vector<Symbol> symbols_;
};

// The error report as the program writes it: "Runtime error N at 0xHHHHHHHH", "  0xHHHHHHHH"
// lines, and an empty line, each ended by CR LF.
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
