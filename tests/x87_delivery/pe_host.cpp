// pe_host IMAGE [ARGUMENT]...: runs a 32-bit Windows console executable of the system as a Linux
// process, so that its own instructions can be traced under an i386 emulator like any Linux
// program's. The image is laid at its fixed base, its kernel32 imports are bound to this
// platform layer's services through stdcall wrappers, and its entry point is called; the image
// ends the process itself through ExitProcess.
//
// This is enough for the system's executables and for nothing else: they have a fixed base and
// no relocations, import kernel32 alone, and use no thread environment block. Anything else is
// refused with exit code 126.
#include <cstdint>

#include "platform/linux/system_calls.h"
#include "platform/platform.h"
#include "support/open_for_reading.h"
#include "support/pe_image.h"
#include "support/same_text.h"

using test_kit::LetterCase;
using test_kit::openForReading;
using test_kit::PeImage;
using test_kit::PeImport;
using test_kit::PeSection;
using test_kit::sameText;

namespace {

[[noreturn]] void refuse(const char* why) {
  // The reasons are short literals; memchr is one of the routines a program without a C
  // library has.
  const auto length =
      static_cast<std::uint32_t>(static_cast<const char*>(__builtin_memchr(why, '\0', 256)) - why);
  kernel::write(2, "pe_host: ", 9);
  kernel::write(2, why, length);
  kernel::write(2, "\n", 1);
  ExitProcess(126);
}

// The command line as the image sees it: from the image's own path on, as Windows gives a
// process its command line. A word in quotes may hold blanks.
const char* afterFirstWord(const char* line) {
  if (*line == '"') {
    for (++line; *line != '\0' && *line != '"'; ++line) {
    }
    if (*line == '"')
      ++line;
  } else {
    while (*line != '\0' && *line != ' ' && *line != '\t')
      ++line;
  }
  while (*line == ' ' || *line == '\t')
    ++line;
  return line;
}

const char* imageCommandLine = "";

// The services the image imports, called as Windows calls them: stdcall, the callee pops.
HANDLE WINAPI hostGetStdHandle(DWORD which) {
  return GetStdHandle(which);
}
BOOL WINAPI hostReadFile(HANDLE file, LPVOID buffer, DWORD count, LPDWORD done, void* overlap) {
  return ReadFile(file, buffer, count, done, overlap);
}
BOOL WINAPI hostWriteFile(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD done, void* overlap) {
  return WriteFile(file, buffer, count, done, overlap);
}
DWORD WINAPI hostGetLastError() {
  return GetLastError();
}
DWORD WINAPI hostGetFileType(HANDLE file) {
  return GetFileType(file);
}
[[noreturn]] void WINAPI hostExitProcess(UINT code) {
  ExitProcess(code);
}
HGLOBAL WINAPI hostGlobalAlloc(UINT flags, SIZE_T bytes) {
  return GlobalAlloc(flags, bytes);
}
LPVOID WINAPI hostGlobalLock(HGLOBAL memory) {
  return GlobalLock(memory);
}
LPSTR WINAPI hostGetCommandLineA() {
  return const_cast<LPSTR>(imageCommandLine);
}
DWORD WINAPI hostGetModuleFileNameA(void* module, LPSTR path, DWORD size) {
  return GetModuleFileNameA(module, path, size);
}
LPTOP_LEVEL_EXCEPTION_FILTER WINAPI
hostSetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter) {
  return SetUnhandledExceptionFilter(filter);
}

struct Service {
  const char* name;
  const void* entry;
};

const Service Services[] = {
    {"GetStdHandle", reinterpret_cast<const void*>(hostGetStdHandle)},
    {"ReadFile", reinterpret_cast<const void*>(hostReadFile)},
    {"WriteFile", reinterpret_cast<const void*>(hostWriteFile)},
    {"GetLastError", reinterpret_cast<const void*>(hostGetLastError)},
    {"GetFileType", reinterpret_cast<const void*>(hostGetFileType)},
    {"ExitProcess", reinterpret_cast<const void*>(hostExitProcess)},
    {"GlobalAlloc", reinterpret_cast<const void*>(hostGlobalAlloc)},
    {"GlobalLock", reinterpret_cast<const void*>(hostGlobalLock)},
    {"GetCommandLineA", reinterpret_cast<const void*>(hostGetCommandLineA)},
    {"GetModuleFileNameA", reinterpret_cast<const void*>(hostGetModuleFileNameA)},
    {"SetUnhandledExceptionFilter", reinterpret_cast<const void*>(hostSetUnhandledExceptionFilter)},
};

const void* serviceNamed(const char* name) {
  for (const Service& service : Services)
    if (sameText(service.name, name))
      return service.entry;
  refuse("the image imports a service that is not provided");
}

// The file, whole, in a buffer of its own: the system's images are a few dozen KiB.
constexpr std::uint32_t FileRoom = 1 << 20;
char file[FileRoom];

// The image's path: the first word of its command line, in quotes when it holds a blank.
std::uint32_t readImageFile(const char* line) {
  char name[4096];
  std::uint32_t length = 0;
  const bool quoted = *line == '"';
  for (const char* ch = line + quoted; *ch != '\0' && length + 1 < sizeof name; ++ch) {
    if (quoted ? *ch == '"' : *ch == ' ' || *ch == '\t')
      break;
    name[length++] = *ch;
  }
  name[length] = '\0';
  const long descriptor = openForReading(name);
  if (kernel::failed(descriptor))
    refuse("cannot open the image");
  std::uint32_t size = 0;
  for (;;) {
    const long n = kernel::read(static_cast<int>(descriptor), file + size, FileRoom - size);
    if (kernel::failed(n))
      refuse("cannot read the image");
    if (n == 0)
      return size;
    size += static_cast<std::uint32_t>(n);
    if (size == FileRoom)
      refuse("the image is too large");
  }
}

// Lays the image out at its base: the headers, then each section's file data (the rest of its
// memory stays zero), and binds its imports to the services above.
std::uint32_t layOut(std::uint32_t size) {
  const PeImage image(file, size);
  if (!image.valid())
    refuse("not a PE32 image");
  if (!image.relocationsStripped())
    refuse("not an image with a fixed base");
  const long mapped = kernel::mapAnonymous(
      reinterpret_cast<void*>(image.imageBase()), image.imageSize(),
      kernel::PROT_READ | kernel::PROT_WRITE | kernel::PROT_EXEC, kernel::MAP_FIXED);
  if (kernel::failed(mapped))
    refuse("cannot map the image at its base");
  char* const memory = reinterpret_cast<char*>(image.imageBase());
  if (image.headersSize() > size)
    refuse("the headers lie outside the file");
  __builtin_memcpy(memory, file, image.headersSize());
  for (std::uint16_t i = 0; i < image.sectionCount(); ++i) {
    const PeSection section = image.section(i);
    const std::uint32_t copied =
        section.fileSize < section.size || section.size == 0 ? section.fileSize : section.size;
    if (section.fileOffset > size || copied > size - section.fileOffset)
      refuse("a section lies outside the file");
    __builtin_memcpy(reinterpret_cast<char*>(section.address), file + section.fileOffset, copied);
  }
  const bool bound = image.forEachImport([](const PeImport& import) {
    if (!sameText(import.library, "kernel32.dll", LetterCase::Ignored))
      refuse("the image imports from another library than kernel32");
    if (import.function == nullptr)
      refuse("the image imports a service by number");
    const auto entry =
        static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(serviceNamed(import.function)));
    __builtin_memcpy(reinterpret_cast<char*>(import.slot), &entry, sizeof entry);
  });
  if (!bound)
    refuse("the import directory lies outside the file");
  return image.entryPoint();
}

}  // namespace

// The process entry of this platform layer calls consoleEntry on the guarded stack; here it
// starts the image's own entry there.
extern "C" void consoleEntry() {
  imageCommandLine = afterFirstWord(GetCommandLineA());
  const std::uint32_t entry = layOut(readImageFile(imageCommandLine));
  reinterpret_cast<void (*)()>(entry)();
  refuse("the image's entry returned");
}
