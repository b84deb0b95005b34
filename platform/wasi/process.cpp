// The process on a WebAssembly host: its start at _start, which the host calls, its arguments,
// which the host keeps until asked, its memory, which grows in the engine's pages, and its end.
#include <cstddef>

#include "platform/command_line.h"
#include "platform/platform.h"
#include "platform/wasi/wasi.h"

namespace {

// The arguments' words and their text, in memory taken from the heap, and their count.
int argumentCount = 0;
char** arguments = nullptr;

constexpr SIZE_T PageBytes = 65536;

// Takes the arguments from the host; without them (the host gives none, or memory runs out) the
// process has none.
void takeArguments() {
  wasi::Size count = 0;
  wasi::Size bytes = 0;
  if (wasi::args_sizes_get(&count, &bytes) != wasi::Success || count == 0)
    return;
  auto* words = static_cast<char**>(GlobalAlloc(GMEM_FIXED, (count + 1) * sizeof(char*) + bytes));
  if (words == nullptr)
    return;
  char* text = reinterpret_cast<char*>(words + count + 1);
  if (wasi::args_get(words, text) != wasi::Success)
    return;
  words[count] = nullptr;
  argumentCount = static_cast<int>(count);
  arguments = words;
}

}  // namespace

// The module's entry, which the host calls once.
extern "C" __attribute__((export_name("_start"))) void start() {
  takeArguments();
  recordProcessArguments(argumentCount, arguments);
  consoleEntry();
}

[[noreturn]] void ExitProcess(UINT exitCode) {
  wasi::proc_exit(exitCode);
}

// The module's memory grows by whole pages, which come zeroed and never move: a block's handle
// is its address. Growth that would pass the 4 GiB of 32-bit addresses fails.
HGLOBAL GlobalAlloc(UINT, SIZE_T bytes) {
  if (bytes == 0)
    return nullptr;
  const std::uint64_t pages = (std::uint64_t{bytes} + PageBytes - 1) / PageBytes;
  if (pages > 65536)
    return nullptr;
  const std::size_t first = __builtin_wasm_memory_grow(0, static_cast<std::size_t>(pages));
  if (first == static_cast<std::size_t>(-1))
    return nullptr;
  return reinterpret_cast<HGLOBAL>(first * PageBytes);
}

LPVOID GlobalLock(HGLOBAL memory) {
  return memory;
}

// The program's path is the first argument, as the host names the module.
DWORD GetModuleFileNameA(void*, LPSTR path, DWORD size) {
  if (size == 0)
    return 0;
  DWORD length = 0;
  if (argumentCount > 0)
    for (const char* name = arguments[0]; *name != '\0' && length < size - 1; ++name)
      path[length++] = *name;
  path[length] = '\0';
  return length;
}
