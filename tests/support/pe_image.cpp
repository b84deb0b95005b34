/*
 * Reads a PE32 image held as a string of file bytes. The constructor checks the signatures, fixes
 * the header offsets and collects the sections, on which symbols() and imports() then rely. Header
 * and table fields are read by file offset through word() and dword(), while loaded addresses go
 * through bytesAt(), which finds the section that holds them.
 */
#include "support/pe_image.h"

#include <cstring>
#include <stdexcept>
#include <utility>

namespace test_kit {
namespace {

constexpr std::size_t CoffHeaderSize = 20;
constexpr std::size_t SectionHeaderSize = 40;
constexpr std::size_t SymbolSize = 18;
constexpr std::uint16_t Pe32Magic = 0x10B;
constexpr std::uint16_t FunctionType = 0x20;  // derived type "function", base type none

// "_name" becomes "name" and "_name@12" becomes "name"; a name without the underscore (an
// assembler label) stays as it is.
std::string sourceName(std::string name) {
  if (name.empty() || name[0] != '_')
    return name;
  name.erase(0, 1);
  // Only digits after the last '@' count as a suffix: "_f@12" gives "f", while "_f@x" gives "f@x"
  // and "_f@" gives "f@".
  const std::size_t at = name.rfind('@');
  if (at != std::string::npos && at + 1 < name.size() &&
      name.find_first_not_of("0123456789", at + 1) == std::string::npos)
    name.erase(at);
  return name;
}

}  // namespace

bool PeImage::isPeImage(const std::string& image) {
  if (image.size() < 0x40 || image.compare(0, 2, "MZ") != 0)
    return false;
  std::uint32_t peOffset;
  std::memcpy(&peOffset, image.data() + 0x3C, sizeof peOffset);
  return peOffset + 4 + CoffHeaderSize <= image.size() &&
         image.compare(peOffset, 4, std::string("PE\0\0", 4)) == 0;
}

PeImage::PeImage(std::string image) : image_(std::move(image)) {
  // This comes first because dword() and word() do not test their offset. optional_ must then be
  // set before imageBase() serves the sections.
  if (!isPeImage(image_))
    throw std::runtime_error("not a PE image");
  coff_ = dword(0x3C) + 4;
  optional_ = coff_ + CoffHeaderSize;
  if (word(optional_) != Pe32Magic)
    throw std::runtime_error("not a PE32 image");
  const std::size_t firstSection = optional_ + word(coff_ + 16);
  for (std::uint16_t i = 0; i < word(coff_ + 2); ++i) {
    const std::size_t header = firstSection + i * SectionHeaderSize;
    // A name of eight bytes has no NUL, hence strnlen. "/4" stands for the name at offset 4 of the
    // string table; a lone "/" stays as it is.
    std::string name(image_.data() + header, strnlen(image_.data() + header, 8));
    if (name.size() > 1 && name[0] == '/')
      name = stringTableEntry(static_cast<std::uint32_t>(std::stoul(name.substr(1))));
    sections_.push_back({name, imageBase() + dword(header + 12), dword(header + 8),
                         dword(header + 20), dword(header + 16), dword(header + 36)});
  }
}

std::vector<PeSymbol> PeImage::symbols() const {
  std::vector<PeSymbol> symbols;
  const std::uint32_t table = dword(coff_ + 8);
  const std::uint32_t count = dword(coff_ + 12);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t entry = table + i * SymbolSize;
    // Section numbers count from 1. Read as signed, 0xFFFF is -1, so symbols that belong to no
    // section fail the test below.
    const auto section = static_cast<std::int16_t>(word(entry + 12));
    const std::uint8_t auxiliaries = static_cast<std::uint8_t>(image_[entry + 17]);
    if (section > 0 && static_cast<std::size_t>(section) <= sections_.size()) {
      const std::string name =
          dword(entry) == 0 ? stringTableEntry(dword(entry + 4))
                            : std::string(image_.data() + entry, strnlen(image_.data() + entry, 8));
      symbols.push_back({sourceName(name), sections_[section - 1].address + dword(entry + 8),
                         word(entry + 14) == FunctionType});
    }
    // Auxiliary records fill table slots too: with i at 5 and two of them, i becomes 7 and the
    // loop goes on at 8.
    i += auxiliaries;
  }
  return symbols;
}

std::vector<PeImport> PeImage::imports() const {
  std::vector<PeImport> imports;
  for (std::uint32_t descriptor = imageBase() + directoryAddress(ImportDirectory);;
       descriptor += 20) {
    const char* fields = bytesAt(descriptor, 20);
    if (fields == nullptr)
      throw std::runtime_error("import directory outside the image");
    std::uint32_t names, library, addresses;
    std::memcpy(&names, fields, 4);
    std::memcpy(&library, fields + 12, 4);
    std::memcpy(&addresses, fields + 16, 4);
    if (library == 0)
      return imports;
    PeImport import{textAt(imageBase() + library), {}};
    for (std::uint32_t thunk = imageBase() + (names != 0 ? names : addresses);; thunk += 4) {
      const char* slot = bytesAt(thunk, 4);
      if (slot == nullptr)
        throw std::runtime_error("import list outside the image");
      // With the high bit set the entry is an ordinal: 0x80000011 gives "#17". Otherwise it is the
      // relative address of a two-byte hint, and the name follows it.
      std::uint32_t entry;
      std::memcpy(&entry, slot, 4);
      if (entry == 0)
        break;
      import.functions.push_back((entry & 0x80000000) ? "#" + std::to_string(entry & 0xFFFF)
                                                      : textAt(imageBase() + entry + 2));
    }
    imports.push_back(import);
  }
}

const char* PeImage::bytesAt(std::uint32_t address, std::uint32_t length) const {
  for (const PeSection& section : sections_) {
    // The limit is the size in the file, not in memory, so a zero-filled tail has no bytes here.
    // With 0x200 file bytes at 0x401000, four bytes at 0x4011FE would end at 0x202 and do not fit.
    if (address < section.address || address - section.address + length > section.fileSize)
      continue;
    const std::size_t offset = section.fileOffset + (address - section.address);
    return offset + length <= image_.size() ? image_.data() + offset : nullptr;
  }
  return nullptr;
}

std::uint16_t PeImage::word(std::size_t offset) const {
  std::uint16_t value;
  std::memcpy(&value, image_.data() + offset, sizeof value);
  return value;
}

std::uint32_t PeImage::dword(std::size_t offset) const {
  std::uint32_t value;
  std::memcpy(&value, image_.data() + offset, sizeof value);
  return value;
}

std::uint32_t PeImage::directoryAddress(int index) const {
  // The directories follow the first 96 bytes, each an address and then a size: index 1 has its
  // address at 104 and its size at 108.
  return dword(optional_ + 96 + 8 * index);
}

std::uint32_t PeImage::directorySize(int index) const {
  return dword(optional_ + 96 + 8 * index + 4);
}

std::string PeImage::textAt(std::uint32_t address) const {
  // Only the first byte must lie in a section; the text then runs to its NUL or the end of the
  // file.
  const char* text = bytesAt(address, 1);
  if (text == nullptr)
    throw std::runtime_error("text outside the image");
  return std::string(text, strnlen(text, image_.data() + image_.size() - text));
}

// The string table follows the symbol table; offsets count from its start, whose first four
// bytes hold its size.
std::string PeImage::stringTableEntry(std::uint32_t offset) const {
  // Widened before multiplying, so that a large symbol count does not wrap at 32 bits where
  // std::size_t is wider.
  const std::size_t strings = dword(coff_ + 8) + std::size_t{dword(coff_ + 12)} * SymbolSize;
  if (strings + offset >= image_.size())
    return "";
  const char* text = image_.data() + strings + offset;
  return std::string(text, strnlen(text, image_.data() + image_.size() - text));
}

}  // namespace test_kit
