// The function symbols of an executable, read from its ELF symbol table (32-bit or 64-bit) or,
// for a Windows executable, its COFF symbol table, to tell which routine a code address lies in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_kit {

// Names are as the source writes them: "checkIo()", "bindStream(TextStream&, int, void*)",
// "(anonymous namespace)::recurseForever(int)"; a symbol that is not a mangled C++ name (a C or
// assembly routine, a label) keeps its own, such as "startProgram".
class SymbolTable {
 public:
  explicit SymbolTable(const std::string& executablePath);
  // The name of the function that holds `address`, or "" when none does.
  std::string functionAt(std::uint32_t address) const;
  // The address of the symbol of that name. Throws when there is none, so that a misspelt name
  // never compares equal to the 0 of callTargetBefore.
  std::uint32_t addressOf(const std::string& name) const;
  // The target of the processor's relative call (processor_kit/call_target.h) that ends right
  // before `address`, or 0 when the bytes there are no such call.
  std::uint32_t callTargetBefore(std::uint32_t address) const;

 private:
  template <typename Elf>
  void readElfImage();
  void readPeImage();

  std::string image_;
  struct Symbol {
    std::string name;
    std::uint32_t address;
    std::uint32_t size;
  };
  std::vector<Symbol> symbols_;
  struct CodeRange {
    std::uint32_t address;
    std::uint32_t size;
    std::uint32_t fileOffset;
  };
  std::vector<CodeRange> code_;
};

}  // namespace test_kit
