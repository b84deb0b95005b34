// The run-time heap: blocks carved in order from chunks that the operating system provides.
// Nothing is ever released; everything lives as long as the process.
#include "program/memory_manager.h"
#include "platform/platform.h"
#include "runtime/run_errors.h"

namespace {

constexpr std::int32_t ChunkSize = 64 * 1024;
constexpr std::int32_t Alignment = 8;
constexpr std::int32_t LargestRequest = 0x7FFF0000;

char* heapNext = nullptr;
char* heapEnd = nullptr;

// The first chunk lies in the program's own zero-filled data: the heap starts without a call to
// the system, and a page of it is touched only when a block is put there.
alignas(Alignment) char firstChunk[ChunkSize];

void growHeap(std::int32_t atLeast) {
  const std::int32_t size = atLeast > ChunkSize ? atLeast : ChunkSize;
  const HGLOBAL chunk = GlobalAlloc(GMEM_FIXED, static_cast<SIZE_T>(size));
  char* memory = chunk == nullptr ? nullptr : static_cast<char*>(GlobalLock(chunk));
  if (memory == nullptr)
    raiseRunError(ErrorOutOfMemory);
  heapNext = memory;
  heapEnd = memory + size;
}

}  // namespace

// The heap starts once: blocks handed out stay where they are.
void initialiseHeap() {
  if (heapNext != nullptr)
    return;
  heapNext = firstChunk;
  heapEnd = firstChunk + ChunkSize;
}

void* allocateMemory(std::int32_t size) {
  if (size <= 0 || size > LargestRequest)
    raiseRunError(ErrorBadRequest);
  size = (size + Alignment - 1) & -Alignment;
  if (heapNext == nullptr || size > heapEnd - heapNext)
    growHeap(size);
  void* block = heapNext;
  heapNext += size;
  return block;
}
