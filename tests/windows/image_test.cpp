// The Windows executable as it ships: a console program of at most 32 KiB that imports kernel32
// alone, starts at consoleEntry, loads at its fixed base and runs no static constructors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include "support/pe_image.h"
#include "support/symbols.h"

using test_kit::PeImage;
using test_kit::PeImport;
using test_kit::PeSection;
using test_kit::SymbolTable;

namespace {

// Two copies of the program, the shipped one and one that kept its symbols, are read into memory
// before the tests run, and their headers, imports and sections are then examined as data; nothing
// is executed. Names are looked up in the copy with symbols and their addresses applied to the
// shipped one, which works because the last test holds the two images equal. A file that can't be
// read or parsed throws during this setup, before any test starts.
std::string fileContents(const std::string& path) {
  // Binary mode keeps the bytes and the size exact, where a text mode may translate line ends.
  std::ifstream file(path, std::ios::binary);
  if (!file)
    throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

PeImage peImageOf(const std::string& bytes) {
  const PeImage image(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  if (!image.valid())
    throw std::runtime_error("not a PE32 image");
  return image;
}

std::vector<PeSection> sectionsOf(const PeImage& image) {
  std::vector<PeSection> sections;
  for (std::uint16_t i = 0; i < image.sectionCount(); ++i)
    sections.push_back(image.section(i));
  return sections;
}

// Objects of one source file are initialised in the order they are defined, so the bytes have to
// stand above the images built from them.
const std::string ShippedBytes = fileContents(TRIANGLE_WINDOWS_PATH);
const std::string UnstrippedBytes = fileContents(TRIANGLE_WINDOWS_SYMBOLS);
const PeImage Shipped = peImageOf(ShippedBytes);
const PeImage Unstripped = peImageOf(UnstrippedBytes);
const SymbolTable Symbols(TRIANGLE_WINDOWS_SYMBOLS);

constexpr std::uint16_t MachineI386 = 0x14C;
constexpr std::uint16_t SubsystemConsole = 3;
constexpr std::uint16_t DynamicBase = 0x40;

TEST(WindowsExecutable, IsAStrippedConsoleProgramOfAtMost32KiB) {
  EXPECT_LE(ShippedBytes.size(), 32u * 1024u);
  EXPECT_EQ(Shipped.machine(), MachineI386);
  EXPECT_EQ(Shipped.subsystem(), SubsystemConsole);
  EXPECT_FALSE(Shipped.hasSymbols());
  // Shows that hasSymbols can tell the two apart, so the check before it means something.
  EXPECT_TRUE(Unstripped.hasSymbols());
}

TEST(WindowsExecutable, ImportsTheKernelServicesFromKernel32Alone) {
  std::set<std::string> libraries;
  std::vector<std::string> functions;
  ASSERT_TRUE(Shipped.forEachImport([&](const PeImport& import) {
    std::string library = import.library;
    // Windows ignores case in library names, so KERNEL32.dll and kernel32.dll must count as one.
    std::transform(library.begin(), library.end(), library.begin(), ::tolower);
    libraries.insert(library);
    // An import by ordinal has no name. Written as "#17" for ordinal 17, it appears in the failure
    // message instead of being dropped.
    functions.push_back(import.function != nullptr ? import.function
                                                   : "#" + std::to_string(import.ordinal));
  }));
  EXPECT_EQ(libraries, std::set<std::string>{"kernel32.dll"});
  // The order in the import table doesn't matter, but repeats do: a function imported twice stays
  // twice in the vector and fails the comparison.
  std::sort(functions.begin(), functions.end());
  const std::vector<std::string> expected = {"ExitProcess",        "GetCommandLineA",
                                             "GetFileType",        "GetLastError",
                                             "GetModuleFileNameA", "GetStdHandle",
                                             "GlobalAlloc",        "GlobalLock",
                                             "ReadFile",           "SetUnhandledExceptionFilter",
                                             "WriteFile"};
  EXPECT_EQ(functions, expected);
}

TEST(WindowsExecutable, StartsAtConsoleEntry) {
  EXPECT_EQ(Shipped.entryPoint(), Symbols.addressOf("consoleEntry"));
}

// Loaded where it was linked, the image has the addresses of its symbol table, and the report's
// addresses can be read against it.
TEST(WindowsExecutable, LoadsAtItsFixedBaseWithoutRelocations) {
  EXPECT_EQ(Shipped.imageBase(), 0x400000u);
  EXPECT_TRUE(Shipped.relocationsStripped());
  // Without relocations the loader could not adjust addresses at another base, so the image must
  // not ask for a random one either.
  EXPECT_EQ(Shipped.dllCharacteristics() & DynamicBase, 0);
  EXPECT_EQ(Shipped.relocationDirectorySize(), 0u);
  for (const PeSection& section : sectionsOf(Shipped))
    EXPECT_NE(section.name, ".reloc");
}

// The linker's list of constructors holds its two end marks, -1 and 0, and nothing between.
TEST(WindowsExecutable, RunsNoStaticConstructors) {
  const std::uint32_t list = Symbols.addressOf("__CTOR_LIST__");
  // Two 32-bit words. A registered constructor would put its address in the second, where the
  // closing 0 is expected.
  const char* words = Shipped.bytesAt(list, 8);
  ASSERT_NE(words, nullptr);
  std::uint32_t marks[2];
  std::memcpy(marks, words, sizeof marks);
  EXPECT_EQ(marks[0], 0xFFFFFFFFu);
  EXPECT_EQ(marks[1], 0u);
}

TEST(WindowsExecutable, TheUnstrippedCopyHoldsTheSameImage) {
  const std::vector<PeSection> unstrippedSections = sectionsOf(Unstripped);
  // The loop goes over the shipped sections, so the other copy may have more, such as those for
  // its symbols.
  for (const PeSection& section : sectionsOf(Shipped)) {
    SCOPED_TRACE(section.name);
    const auto same =
        std::find_if(unstrippedSections.begin(), unstrippedSections.end(),
                     [&](const PeSection& other) { return other.name == section.name; });
    ASSERT_NE(same, unstrippedSections.end());
    EXPECT_EQ(same->address, section.address);
    EXPECT_EQ(same->size, section.size);
    const char* shipped = Shipped.bytesAt(section.address, section.fileSize);
    const char* unstripped = Unstripped.bytesAt(section.address, section.fileSize);
    // A section may occupy memory without bytes in the file, as zeroed data does; then there is
    // nothing to compare, and null pointers are accepted.
    if (section.fileSize > 0) {
      ASSERT_TRUE(shipped != nullptr && unstripped != nullptr);
      EXPECT_EQ(std::memcmp(shipped, unstripped, section.fileSize), 0);
    }
  }
}

}  // namespace
