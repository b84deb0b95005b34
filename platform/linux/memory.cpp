// Global memory blocks for the run-time heap, taken straight from the kernel. A block never
// moves, so its handle is its address and locking it gives that address back.
#include "platform/linux/system_calls.h"
#include "platform/platform.h"

HGLOBAL GlobalAlloc(UINT, SIZE_T bytes) {
  // Fresh anonymous pages are zero, which serves GMEM_ZEROINIT as well.
  if (bytes == 0)
    return nullptr;
  const long block =
      kernel::mapAnonymous(nullptr, bytes, kernel::PROT_READ | kernel::PROT_WRITE, 0);
  return kernel::failed(block) ? nullptr : reinterpret_cast<HGLOBAL>(block);
}

LPVOID GlobalLock(HGLOBAL memory) {
  return memory;
}
