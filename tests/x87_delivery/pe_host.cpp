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

bool sameName(const char* a, const char* b) {
  for (; *a == *b; ++a, ++b)
    if (*a == '\0')
      return true;
  return false;
}

bool sameNameIgnoringCase(const char* a, const char* b) {
  auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + 32) : ch; };
  for (; lower(*a) == lower(*b); ++a, ++b)
    if (*a == '\0')
      return true;
  return false;
}

const void* serviceNamed(const char* name) {
  for (const Service& service : Services)
    if (sameName(service.name, name))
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
  const long descriptor = kernel::openForReading(name);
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

std::uint32_t word32(const char* at) {
  std::uint32_t value;
  __builtin_memcpy(&value, at, sizeof value);
  return value;
}
std::uint16_t word16(const char* at) {
  std::uint16_t value;
  __builtin_memcpy(&value, at, sizeof value);
  return value;
}

// The PE layout: the new header's offset at 0x3C; after its signature the file header (the
// section count at 2, the optional header's size at 16, the characteristics at 18), then the
// optional header (the entry at 16, the base at 28, the image size at 56, the headers' size at
// 60, the import directory at 104), then 40-byte section headers (virtual size and address at 8
// and 12, raw size and offset at 16 and 20).
struct Image {
  std::uint32_t base;
  std::uint32_t entry;
};

constexpr std::uint16_t RelocationsStripped = 0x0001;

Image layOut(std::uint32_t size) {
  if (size < 0x40 || word16(file) != 0x5A4D)
    refuse("not an executable image");
  const std::uint32_t header = word32(file + 0x3C);
  if (header > size - 24 - 112 || word32(file + header) != 0x00004550)
    refuse("not a PE image");
  const char* fileHeader = file + header + 4;
  const char* optional = fileHeader + 20;
  if (word16(optional) != 0x010B || (word16(fileHeader + 18) & RelocationsStripped) == 0)
    refuse("not a 32-bit image with a fixed base");
  const Image image{word32(optional + 28), word32(optional + 16)};
  const std::uint32_t imageSize = word32(optional + 56);
  const long mapped = kernel::mapAnonymous(
      reinterpret_cast<void*>(image.base), imageSize,
      kernel::PROT_READ | kernel::PROT_WRITE | kernel::PROT_EXEC, kernel::MAP_FIXED);
  if (kernel::failed(mapped))
    refuse("cannot map the image at its base");
  char* const memory = reinterpret_cast<char*>(image.base);
  __builtin_memcpy(memory, file, word32(optional + 60));
  const std::uint16_t sections = word16(fileHeader + 2);
  const char* section = optional + word16(fileHeader + 16);
  for (std::uint16_t i = 0; i < sections; ++i, section += 40) {
    const std::uint32_t raw = word32(section + 16), offset = word32(section + 20);
    const std::uint32_t virtualSize = word32(section + 8);
    const std::uint32_t copied = raw < virtualSize || virtualSize == 0 ? raw : virtualSize;
    if (offset > size || copied > size - offset)
      refuse("a section lies outside the file");
    __builtin_memcpy(memory + word32(section + 12), file + offset, copied);
  }
  // Imports: 20-byte descriptors (the name table at 0, the DLL's name at 12, the address table
  // at 16), ended by a zeroed one; each name-table entry points at a 2-byte hint and the name.
  for (const char* descriptor = memory + word32(optional + 104); word32(descriptor + 12) != 0;
       descriptor += 20) {
    if (!sameNameIgnoringCase(memory + word32(descriptor + 12), "kernel32.dll"))
      refuse("the image imports from another library than kernel32");
    const char* names = memory + word32(descriptor);
    char* addresses = memory + word32(descriptor + 16);
    for (; word32(names) != 0; names += 4, addresses += 4) {
      if (word32(names) & 0x80000000)
        refuse("the image imports a service by number");
      const std::uint32_t entry = static_cast<std::uint32_t>(
          reinterpret_cast<std::uintptr_t>(serviceNamed(memory + word32(names) + 2)));
      __builtin_memcpy(addresses, &entry, sizeof entry);
    }
  }
  return image;
}

}  // namespace

// The process entry of this platform layer calls consoleEntry on the guarded stack; here it
// starts the image's own entry there.
extern "C" void consoleEntry() {
  imageCommandLine = afterFirstWord(GetCommandLineA());
  const Image image = layOut(readImageFile(imageCommandLine));
  reinterpret_cast<void (*)()>(image.base + image.entry)();
  refuse("the image's entry returned");
}
