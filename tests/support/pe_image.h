// A 32-bit Windows executable (PE32) as the tests read it: the header fields that say how it
// loads, its sections, the functions it imports, and the COFF symbol table that the linker
// keeps in an unstripped image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace test_kit {

struct PeSection {
  std::string name;
  std::uint32_t address;  // where it is loaded: image base + relative address
  std::uint32_t size;     // in memory
  std::uint32_t fileOffset;
  std::uint32_t fileSize;
  std::uint32_t characteristics;
  bool holdsCode() const { return (characteristics & 0x20) != 0; }
};

// A symbol with the name as the source gives it: C names lose the underscore that 32-bit
// Windows puts before them, and stdcall names their "@bytes" suffix.
struct PeSymbol {
  std::string name;
  std::uint32_t address;
  bool isFunction;
};

struct PeImport {
  std::string library;
  std::vector<std::string> functions;  // by name; an import by ordinal reads "#ordinal"
};

class PeImage {
 public:
  // Throws std::runtime_error when `image` is not a PE32 image.
  explicit PeImage(std::string image);
  static bool isPeImage(const std::string& image);

  std::uint16_t machine() const { return word(coff_); }
  std::uint16_t subsystem() const { return word(optional_ + 68); }
  std::uint16_t dllCharacteristics() const { return word(optional_ + 70); }
  std::uint32_t imageBase() const { return dword(optional_ + 28); }
  std::uint32_t entryPoint() const { return imageBase() + dword(optional_ + 16); }
  std::uint32_t sizeOfStackReserve() const { return dword(optional_ + 72); }
  std::uint32_t importDirectorySize() const { return directorySize(ImportDirectory); }
  std::uint32_t relocationDirectorySize() const { return directorySize(RelocationDirectory); }

  const std::vector<PeSection>& sections() const { return sections_; }
  // Empty for a stripped image.
  std::vector<PeSymbol> symbols() const;
  std::vector<PeImport> imports() const;
  // The `length` bytes loaded at `address`, from the file; nullptr unless all of them lie in
  // one section's file data.
  const char* bytesAt(std::uint32_t address, std::uint32_t length) const;

 private:
  static constexpr int ImportDirectory = 1;
  static constexpr int RelocationDirectory = 5;

  std::uint16_t word(std::size_t offset) const;
  std::uint32_t dword(std::size_t offset) const;
  std::uint32_t directoryAddress(int index) const;
  std::uint32_t directorySize(int index) const;
  std::string textAt(std::uint32_t address) const;  // a NUL-ended text in the loaded image
  std::string stringTableEntry(std::uint32_t offset) const;

  std::string image_;
  std::size_t coff_ = 0;      // the COFF file header
  std::size_t optional_ = 0;  // the PE32 optional header
  std::vector<PeSection> sections_;
};

}  // namespace test_kit
