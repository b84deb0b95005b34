#include "support/symbols.h"

#include <cxxabi.h>
#include <elf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/pe_image.h"

namespace test_kit {
namespace {

Elf32_Ehdr fileHeader(const std::string& image) {
  Elf32_Ehdr header;
  std::memcpy(&header, image.data(), sizeof header);
  return header;
}

Elf32_Shdr sectionHeader(const std::string& image, const Elf32_Ehdr& header, int index) {
  Elf32_Shdr section;
  std::memcpy(&section, image.data() + header.e_shoff + index * header.e_shentsize, sizeof section);
  return section;
}

// A COFF symbol's name as the source writes it: "_name" becomes "name" and "_name@12" becomes
// "name"; a name without the underscore (an assembler label) stays as it is.
std::string sourceName(std::string name) {
  if (name.empty() || name[0] != '_')
    return name;
  name.erase(0, 1);
  const std::size_t at = name.rfind('@');
  if (at != std::string::npos && at + 1 < name.size() &&
      name.find_first_not_of("0123456789", at + 1) == std::string::npos)
    name.erase(at);
  return name;
}

// A mangled C++ name as the source writes it; any other name as it is. Only "_Z" names are
// handed to the demangler, which would otherwise read a short name such as "f" as a type.
std::string demangled(const char* name) {
  if (std::strncmp(name, "_Z", 2) != 0)
    return name;
  int status = 0;
  char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  const std::string result = status == 0 ? readable : name;
  std::free(readable);
  return result;
}

}  // namespace

SymbolTable::SymbolTable(const std::string& executablePath) {
  std::ifstream file(executablePath, std::ios::binary);
  image_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (PeImage(image_.data(), static_cast<std::uint32_t>(image_.size())).valid()) {
    readPeImage();
    return;
  }
  if (image_.size() < sizeof(Elf32_Ehdr))
    throw std::runtime_error("not an ELF file: " + executablePath);
  const Elf32_Ehdr header = fileHeader(image_);
  for (int i = 0; i < header.e_shnum; ++i) {
    const Elf32_Shdr section = sectionHeader(image_, header, i);
    if (section.sh_type == SHT_PROGBITS && (section.sh_flags & SHF_EXECINSTR))
      code_.push_back({section.sh_addr, section.sh_size, section.sh_offset});
    if (section.sh_type != SHT_SYMTAB)
      continue;
    const Elf32_Shdr strings = sectionHeader(image_, header, section.sh_link);
    for (std::uint32_t offset = 0; offset + sizeof(Elf32_Sym) <= section.sh_size;
         offset += sizeof(Elf32_Sym)) {
      Elf32_Sym symbol;
      std::memcpy(&symbol, image_.data() + section.sh_offset + offset, sizeof symbol);
      const int type = ELF32_ST_TYPE(symbol.st_info);
      if (type != STT_FUNC && type != STT_NOTYPE)
        continue;
      symbols_.push_back({demangled(image_.data() + strings.sh_offset + symbol.st_name),
                          symbol.st_value, symbol.st_size});
    }
  }
}

std::string SymbolTable::functionAt(std::uint32_t address) const {
  for (const Symbol& symbol : symbols_)
    if (symbol.size > 0 && address >= symbol.address && address < symbol.address + symbol.size)
      return symbol.name;
  return "";
}

std::uint32_t SymbolTable::addressOf(const std::string& name) const {
  for (const Symbol& symbol : symbols_)
    if (symbol.name == name)
      return symbol.address;
  throw std::runtime_error("no symbol " + name);
}

// A COFF symbol has no size: a function reaches to the next function of its section, the last
// one to the section's end.
void SymbolTable::readPeImage() {
  const PeImage image(image_.data(), static_cast<std::uint32_t>(image_.size()));
  for (std::uint16_t i = 0; i < image.sectionCount(); ++i) {
    const PeSection section = image.section(i);
    if (section.holdsCode())
      code_.push_back({section.address, section.fileSize, section.fileOffset});
  }
  std::vector<PeSymbol> symbols;
  image.forEachSymbol([&](const PeSymbol& symbol) { symbols.push_back(symbol); });
  std::sort(symbols.begin(), symbols.end(),
            [](const PeSymbol& a, const PeSymbol& b) { return a.address < b.address; });
  for (size_t i = 0; i < symbols.size(); ++i) {
    const PeSymbol& symbol = symbols[i];
    std::uint32_t size = 0;
    for (const CodeRange& code : code_) {
      const std::uint32_t end = code.address + code.size;
      if (!symbol.isFunction || symbol.address < code.address || symbol.address >= end)
        continue;
      size = end - symbol.address;
      for (size_t next = i + 1; next < symbols.size() && symbols[next].address < end; ++next)
        if (symbols[next].isFunction && symbols[next].address > symbol.address) {
          size = symbols[next].address - symbol.address;
          break;
        }
    }
    symbols_.push_back(
        {demangled(sourceName(std::string(symbol.name)).c_str()), symbol.address, size});
  }
}

std::uint32_t SymbolTable::callTargetBefore(std::uint32_t address) const {
  for (const CodeRange& code : code_) {
    if (address < code.address + 5 || address > code.address + code.size)
      continue;
    const char* at = image_.data() + code.fileOffset + (address - code.address);
    if (static_cast<unsigned char>(at[-5]) != 0xE8)
      return 0;
    std::int32_t displacement;
    std::memcpy(&displacement, at - 4, sizeof displacement);
    return address + static_cast<std::uint32_t>(displacement);
  }
  return 0;
}

}  // namespace test_kit
