// The function symbols of an executable, to tell which routine a code address lies in: read from
// its ELF symbol table (32-bit or 64-bit); for a Windows executable, its COFF symbol table; for a
// WebAssembly module, its code section and its "name" section, where a code address is a byte
// offset in the module and a function's address the offset of its body (its locals' declarations,
// then its code).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_kit {

// Names are as the source writes them: "checkIo()", "bindStream(TextStream&, int, void*)",
// "(anonymous namespace)::recurseForever(int)"; a symbol that is not a mangled C++ name (a C or
// assembly routine, a label) keeps its own, such as "startProgram". (A module's name section holds
// them so already.)
class SymbolTable {
 public:
  explicit SymbolTable(const std::string& executablePath);
  // The name of the function that holds `address`, or "" when none does.
  std::string functionAt(std::uint32_t address) const;
  // The address of the symbol of that name. Throws when there is none, so that a misspelt name
  // never compares equal to the 0 of callTargetBefore.
  std::uint32_t addressOf(const std::string& name) const;
  // The target of the call that a report's code address stands for, or 0 when the bytes there
  // are no such call: in an ELF or PE image the address is a return address, and the call is the
  // processor's relative call (processor_kit/call_target.h) that ends right before it; in a
  // WebAssembly module, whose reports name a call by its own offset (CallInstructionBytes is 0
  // there), it is the call instruction (0x10, then the function's index as unsigned LEB128) that
  // starts at the address.
  std::uint32_t callTargetBefore(std::uint32_t address) const;

 private:
  template <typename Elf>
  void readElfImage();
  void readPeImage();
  void readWasmModule();
  std::uint32_t wasmCallTargetAt(std::uint32_t address) const;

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
  // A module's functions by their index, the imported ones first (at address 0): where its calls
  // lead. Empty for an ELF or PE image.
  std::vector<std::uint32_t> wasmFunctions_;
};

}  // namespace test_kit
