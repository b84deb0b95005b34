#include "support/symbols.h"

#include <cxxabi.h>
#include <elf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "processor_kit/call_target.h"
#include "support/pe_image.h"

namespace test_kit {
namespace {

// The ELF structures of either class, whose fields have the same names.
struct Elf32 {
  using FileHeader = Elf32_Ehdr;
  using SectionHeader = Elf32_Shdr;
  using Symbol = Elf32_Sym;
};
struct Elf64 {
  using FileHeader = Elf64_Ehdr;
  using SectionHeader = Elf64_Shdr;
  using Symbol = Elf64_Sym;
};

template <typename Record>
Record recordAt(const std::string& image, std::size_t offset) {
  if (offset + sizeof(Record) > image.size())
    throw std::runtime_error("an ELF record lies past the end of the file");
  Record record;
  std::memcpy(&record, image.data() + offset, sizeof record);
  return record;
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

// A WebAssembly module's bytes from `at` up to `end`: its numbers (unsigned LEB128, at most 32
// bits) and names (a length, then the bytes).
class WasmReader {
 public:
  WasmReader(const std::string& image, std::size_t at, std::size_t end)
      : image_(image), at_(at), end_(end) {
    if (end > image.size() || at > end)
      throw std::runtime_error("a WebAssembly section lies past the end of the file");
  }
  std::size_t at() const { return at_; }
  bool atEnd() const { return at_ == end_; }
  void skip(std::size_t bytes) {
    need(bytes);
    at_ += bytes;
  }
  std::uint8_t byte() {
    need(1);
    return static_cast<std::uint8_t>(image_[at_++]);
  }
  std::uint32_t number() {
    std::uint32_t value = 0;
    for (int shift = 0;; shift += 7) {
      const std::uint8_t next = byte();
      value |= static_cast<std::uint32_t>(next & 0x7F) << shift;
      if ((next & 0x80) == 0)
        return value;
      if (shift == 28)
        throw std::runtime_error("a WebAssembly number of more than 32 bits");
    }
  }
  std::string name() {
    const std::uint32_t length = number();
    need(length);
    at_ += length;
    return image_.substr(at_ - length, length);
  }

 private:
  void need(std::size_t bytes) const {
    if (bytes > end_ - at_)
      throw std::runtime_error("a WebAssembly record lies past the end of its section");
  }

  const std::string& image_;
  std::size_t at_;
  std::size_t end_;
};

// The sections that name and hold the functions, the kinds of import, and the subsection of the
// name section that names functions.
enum : std::uint8_t { CustomSection = 0, ImportSection = 2, CodeSection = 10 };
enum : std::uint8_t { FunctionImport, TableImport, MemoryImport, GlobalImport };
constexpr std::uint8_t FunctionNames = 1;
constexpr std::uint8_t CallInstruction = 0x10;

// Reads past a table's or a memory's limits: a flag for a maximum, the minimum, the maximum.
void skipLimits(WasmReader& reader) {
  const std::uint8_t flags = reader.byte();
  reader.number();
  if ((flags & 1) != 0)
    reader.number();
}

// Reads past an import; true for a function's.
bool readImport(WasmReader& reader) {
  reader.name();  // its module
  reader.name();  // its own name
  switch (reader.byte()) {
    case FunctionImport:
      reader.number();  // its type
      return true;
    case TableImport:
      reader.byte();  // its elements' type
      skipLimits(reader);
      return false;
    case MemoryImport:
      skipLimits(reader);
      return false;
    case GlobalImport:
      reader.skip(2);  // its type and whether it is mutable
      return false;
    default:
      throw std::runtime_error("an import of an unknown kind");
  }
}

}  // namespace

SymbolTable::SymbolTable(const std::string& executablePath) {
  std::ifstream file(executablePath, std::ios::binary);
  image_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (PeImage(image_.data(), static_cast<std::uint32_t>(image_.size())).valid()) {
    readPeImage();
    return;
  }
  if (image_.size() >= 8 && std::memcmp(image_.data(), "\0asm", 4) == 0) {
    readWasmModule();
    return;
  }
  if (image_.size() < EI_NIDENT || std::memcmp(image_.data(), ELFMAG, SELFMAG) != 0)
    throw std::runtime_error("not an ELF file: " + executablePath);
  if (image_[EI_CLASS] == ELFCLASS64)
    readElfImage<Elf64>();
  else
    readElfImage<Elf32>();
}

// Code addresses fit in 32 bits on both processors: an x86-64 program's code lies below 2 GiB.
template <typename Elf>
void SymbolTable::readElfImage() {
  const auto header = recordAt<typename Elf::FileHeader>(image_, 0);
  const auto sectionAt = [&](std::size_t index) {
    return recordAt<typename Elf::SectionHeader>(image_,
                                                 header.e_shoff + index * header.e_shentsize);
  };
  for (std::size_t i = 0; i < header.e_shnum; ++i) {
    const auto section = sectionAt(i);
    if (section.sh_type == SHT_PROGBITS && (section.sh_flags & SHF_EXECINSTR))
      code_.push_back({static_cast<std::uint32_t>(section.sh_addr),
                       static_cast<std::uint32_t>(section.sh_size),
                       static_cast<std::uint32_t>(section.sh_offset)});
    if (section.sh_type != SHT_SYMTAB)
      continue;
    const auto strings = sectionAt(section.sh_link);
    for (std::size_t offset = 0; offset + sizeof(typename Elf::Symbol) <= section.sh_size;
         offset += sizeof(typename Elf::Symbol)) {
      const auto symbol = recordAt<typename Elf::Symbol>(image_, section.sh_offset + offset);
      const int type = ELF32_ST_TYPE(symbol.st_info);  // ELF64_ST_TYPE is the same
      if (type != STT_FUNC && type != STT_NOTYPE)
        continue;
      symbols_.push_back({demangled(image_.data() + strings.sh_offset + symbol.st_name),
                          static_cast<std::uint32_t>(symbol.st_value),
                          static_cast<std::uint32_t>(symbol.st_size)});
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

// A module's function index space holds its imports first, then the functions whose bodies the
// code section holds in order; the name section names functions by their index.
void SymbolTable::readWasmModule() {
  std::vector<std::pair<std::uint32_t, std::string>> names;
  std::vector<std::uint32_t> sizes;
  for (WasmReader module(image_, 8, image_.size()); !module.atEnd();) {
    const std::uint8_t id = module.byte();
    const std::uint32_t size = module.number();
    WasmReader section(image_, module.at(), module.at() + size);
    module.skip(size);
    if (id == ImportSection) {
      for (std::uint32_t count = section.number(); count > 0; --count)
        if (readImport(section))
          wasmFunctions_.push_back(0);
    } else if (id == CodeSection) {
      code_.push_back({static_cast<std::uint32_t>(section.at()), size,
                       static_cast<std::uint32_t>(section.at())});
      for (std::uint32_t count = section.number(); count > 0; --count) {
        sizes.push_back(section.number());
        wasmFunctions_.push_back(static_cast<std::uint32_t>(section.at()));
        section.skip(sizes.back());
      }
    } else if (id == CustomSection && section.name() == "name") {
      while (!section.atEnd()) {
        const std::uint8_t kind = section.byte();
        const std::uint32_t length = section.number();
        if (kind != FunctionNames) {
          section.skip(length);
          continue;
        }
        for (std::uint32_t count = section.number(); count > 0; --count) {
          const std::uint32_t index = section.number();
          names.emplace_back(index, section.name());
        }
      }
    }
  }
  const std::size_t imported = wasmFunctions_.size() - sizes.size();
  for (const auto& [index, name] : names)
    if (index >= imported && index < wasmFunctions_.size())
      symbols_.push_back({name, wasmFunctions_[index], sizes[index - imported]});
}

std::uint32_t SymbolTable::wasmCallTargetAt(std::uint32_t address) const {
  if (code_.empty())
    return 0;
  const CodeRange& code = code_.front();
  if (address < code.address || address >= code.address + code.size)
    return 0;
  WasmReader call(image_, address, code.address + code.size);
  if (call.byte() != CallInstruction)
    return 0;
  const std::uint32_t index = call.number();
  return index < wasmFunctions_.size() ? wasmFunctions_[index] : 0;
}

std::uint32_t SymbolTable::callTargetBefore(std::uint32_t address) const {
  if (!wasmFunctions_.empty())
    return wasmCallTargetAt(address);
  for (const CodeRange& code : code_) {
    if (address < code.address + CallInstructionBytes || address > code.address + code.size)
      continue;
    const char* at = image_.data() + code.fileOffset + (address - code.address);
    return callTargetEndingAt(at, address);
  }
  return 0;
}

}  // namespace test_kit
