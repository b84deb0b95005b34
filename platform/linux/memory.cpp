// Global memory blocks for the run-time heap, taken straight from the kernel. A block never
// moves, so its handle is its address and locking it gives that address back.
#include <sys/mman.h>

#include "platform/platform.h"

HGLOBAL GlobalAlloc(UINT, SIZE_T bytes) {
  // Fresh anonymous pages are zero, which serves GMEM_ZEROINIT as well.
  if (bytes == 0)
    return nullptr;
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return block == MAP_FAILED ? nullptr : block;
}

LPVOID GlobalLock(HGLOBAL memory) {
  return memory;
}
