// A 32-bit Windows executable (PE32) read from its file's bytes: the header fields that say how
// it loads, its sections, the functions it imports, and the COFF symbol table that the linker
// keeps in an unstripped image. It needs no C library, so that pe_host, which has none, lays an
// image out by the same reading as the tests check it.
#pragma once

#include <cstdint>
#include <string_view>

namespace test_kit {

struct PeSection {
  std::string_view name;
  std::uint32_t address;  // where it is loaded: image base + relative address
  std::uint32_t size;     // in memory
  std::uint32_t fileOffset;
  std::uint32_t fileSize;
  std::uint32_t characteristics;
  bool holdsCode() const { return (characteristics & 0x20) != 0; }
};

// A symbol as the COFF table names it: C names with the underscore that 32-bit Windows puts
// before them, stdcall names with their "@bytes" suffix.
struct PeSymbol {
  std::string_view name;
  std::uint32_t address;
  bool isFunction;
};

// An imported function, by its name or, where that is null, by its ordinal; `slot` is the
// address of the entry that the loader fills with the function's address.
struct PeImport {
  const char* library;
  const char* function;
  std::uint16_t ordinal;
  std::uint32_t slot;
};

class PeImage {
 public:
  // A view of an image's file bytes, which stay the caller's. Unless valid(), the bytes are not
  // a PE32 image whose headers they hold whole, and nothing else may be asked.
  PeImage(const char* bytes, std::uint32_t size) : bytes_(bytes), size_(size) {
    if (size < 0x40 || word(0) != DosMagic || dword(0x3C) > size - 4 - CoffHeaderSize)
      return;
    const std::uint32_t coff = dword(0x3C) + 4;
    if (dword(coff - 4) != PeSignature)
      return;
    const std::uint32_t optional = coff + CoffHeaderSize;
    const std::uint32_t optionalSize = word(coff + 16);
    const std::uint32_t sections = optional + optionalSize;
    if (optionalSize < OptionalHeaderSize || sections + word(coff + 2) * SectionHeaderSize > size ||
        word(optional) != Pe32Magic)
      return;
    coff_ = coff;
    optional_ = optional;
    sections_ = sections;
  }
  bool valid() const { return optional_ != 0; }

  std::uint16_t machine() const { return word(coff_); }
  bool relocationsStripped() const { return (word(coff_ + 18) & RelocationsStripped) != 0; }
  std::uint16_t subsystem() const { return word(optional_ + 68); }
  std::uint16_t dllCharacteristics() const { return word(optional_ + 70); }
  std::uint32_t imageBase() const { return dword(optional_ + 28); }
  std::uint32_t entryPoint() const { return imageBase() + dword(optional_ + 16); }
  std::uint32_t imageSize() const { return dword(optional_ + 56); }
  std::uint32_t headersSize() const { return dword(optional_ + 60); }
  std::uint32_t relocationDirectorySize() const { return directorySize(RelocationDirectory); }

  std::uint16_t sectionCount() const { return word(coff_ + 2); }
  PeSection section(std::uint16_t index) const {
    const std::uint32_t header = sections_ + index * SectionHeaderSize;
    std::string_view name = shortName(header);
    if (name.size() > 1 && name[0] == '/')  // "/OFFSET": a longer name, in the string table
      name = stringTableEntry(decimal({name.data() + 1, name.size() - 1}));
    return {name,
            imageBase() + dword(header + 12),
            dword(header + 8),
            dword(header + 20),
            dword(header + 16),
            dword(header + 36)};
  }
  // The `length` bytes loaded at `address`, from the file; nullptr unless all of them lie in
  // one section's file data.
  const char* bytesAt(std::uint32_t address, std::uint32_t length) const {
    std::uint32_t available = 0;
    const char* bytes = loadedAt(address, available);
    return length <= available ? bytes : nullptr;
  }

  // Whether the image has a symbol table (a stripped one has none).
  bool hasSymbols() const { return symbolCount() != 0; }
  // Calls visit(const PeSymbol&) for each symbol of a section, in the table's order.
  template <typename Visit>
  void forEachSymbol(Visit visit) const {
    const std::uint32_t table = dword(coff_ + 8);
    if (table > size_ || symbolCount() > (size_ - table) / SymbolSize)
      return;
    for (std::uint32_t i = 0; i < symbolCount(); i += 1 + byte(table + i * SymbolSize + 17)) {
      const std::uint32_t entry = table + i * SymbolSize;
      const auto section = static_cast<std::int16_t>(word(entry + 12));
      if (section <= 0 || section > sectionCount())
        continue;
      const std::string_view name =
          dword(entry) == 0 ? stringTableEntry(dword(entry + 4)) : shortName(entry);
      visit(PeSymbol{
          name, this->section(static_cast<std::uint16_t>(section - 1)).address + dword(entry + 8),
          word(entry + 14) == FunctionType});
    }
  }

  // Calls visit(const PeImport&) for each imported function, library by library; false when
  // the import directory or one of its lists or names lies outside the sections' file data.
  template <typename Visit>
  bool forEachImport(Visit visit) const {
    for (std::uint32_t descriptor = imageBase() + directoryAddress(ImportDirectory);;
         descriptor += ImportDescriptorSize) {
      const char* fields = bytesAt(descriptor, ImportDescriptorSize);
      if (fields == nullptr)
        return false;
      const std::uint32_t names = load32(fields), library = load32(fields + 12);
      const std::uint32_t addresses = load32(fields + 16);
      if (library == 0)
        return true;
      const char* libraryName = textAt(imageBase() + library);
      if (libraryName == nullptr)
        return false;
      // The name list, or where a linker left it out, the address list before it is filled.
      const std::uint32_t list = imageBase() + (names != 0 ? names : addresses);
      for (std::uint32_t k = 0;; ++k) {
        const char* entry = bytesAt(list + 4 * k, 4);
        if (entry == nullptr)
          return false;
        const std::uint32_t value = load32(entry);
        if (value == 0)
          break;
        const bool byOrdinal = (value & ImportByOrdinal) != 0;
        const char* function = byOrdinal ? nullptr : textAt(imageBase() + value + 2);
        if (!byOrdinal && function == nullptr)
          return false;
        visit(PeImport{libraryName, function, static_cast<std::uint16_t>(byOrdinal ? value : 0),
                       imageBase() + addresses + 4 * k});
      }
    }
  }

 private:
  static constexpr std::uint16_t DosMagic = 0x5A4D;         // "MZ"
  static constexpr std::uint32_t PeSignature = 0x00004550;  // "PE\0\0"
  static constexpr std::uint16_t Pe32Magic = 0x10B;
  static constexpr std::uint16_t RelocationsStripped = 0x0001;  // the image has a fixed base
  static constexpr std::uint32_t CoffHeaderSize = 20;
  static constexpr std::uint32_t OptionalHeaderSize = 96 + 8 * 16;  // with its 16 directories
  static constexpr std::uint32_t SectionHeaderSize = 40;
  static constexpr std::uint32_t SymbolSize = 18;
  static constexpr std::uint32_t ImportDescriptorSize = 20;
  static constexpr std::uint32_t ImportByOrdinal = 0x80000000;
  static constexpr std::uint16_t FunctionType = 0x20;  // derived type "function", base type none
  static constexpr int ImportDirectory = 1;
  static constexpr int RelocationDirectory = 5;

  static std::uint32_t load32(const char* at) {
    std::uint32_t value;
    __builtin_memcpy(&value, at, sizeof value);
    return value;
  }
  std::uint8_t byte(std::uint32_t offset) const {
    return static_cast<std::uint8_t>(bytes_[offset]);
  }
  std::uint16_t word(std::uint32_t offset) const {
    std::uint16_t value;
    __builtin_memcpy(&value, bytes_ + offset, sizeof value);
    return value;
  }
  std::uint32_t dword(std::uint32_t offset) const { return load32(bytes_ + offset); }
  std::uint32_t directoryAddress(int index) const { return dword(optional_ + 96 + 8 * index); }
  std::uint32_t directorySize(int index) const { return dword(optional_ + 96 + 8 * index + 4); }
  std::uint32_t symbolCount() const { return dword(coff_ + 12); }

  // A name of at most 8 bytes, NUL-padded, in a section header or a symbol.
  std::string_view shortName(std::uint32_t offset) const {
    std::uint32_t length = 0;
    while (length < 8 && bytes_[offset + length] != '\0')
      ++length;
    return {bytes_ + offset, length};
  }
  static std::uint32_t decimal(std::string_view digits) {
    std::uint32_t value = 0;
    for (char digit : digits)
      value = value * 10 + static_cast<std::uint32_t>(digit - '0');
    return value;
  }
  // The string table follows the symbol table; offsets count from its start, whose first four
  // bytes hold its size. An entry ends at its NUL or at the end of the file.
  std::string_view stringTableEntry(std::uint32_t offset) const {
    const std::uint64_t at = dword(coff_ + 8) + std::uint64_t{symbolCount()} * SymbolSize + offset;
    if (at >= size_)
      return {};
    std::uint32_t length = 0;
    while (at + length < size_ && bytes_[at + length] != '\0')
      ++length;
    return {bytes_ + at, length};
  }
  // The file bytes loaded at `address`, with in `available` how many of its section's file data
  // follow from there on; nullptr where no section's file data hold it.
  const char* loadedAt(std::uint32_t address, std::uint32_t& available) const {
    for (std::uint16_t i = 0; i < sectionCount(); ++i) {
      const PeSection section = this->section(i);
      if (address < section.address || address - section.address >= section.fileSize)
        continue;
      if (section.fileOffset > size_ || section.fileSize > size_ - section.fileOffset)
        return nullptr;
      available = section.fileSize - (address - section.address);
      return bytes_ + section.fileOffset + (address - section.address);
    }
    return nullptr;
  }
  // The NUL-ended text loaded at `address`; nullptr unless it ends within its section's data.
  const char* textAt(std::uint32_t address) const {
    std::uint32_t available = 0;
    const char* text = loadedAt(address, available);
    return text != nullptr && __builtin_memchr(text, '\0', available) != nullptr ? text : nullptr;
  }

  const char* bytes_;
  std::uint32_t size_;
  std::uint32_t coff_ = 0;      // the COFF file header
  std::uint32_t optional_ = 0;  // the PE32 optional header
  std::uint32_t sections_ = 0;  // the section headers
};

}  // namespace test_kit
