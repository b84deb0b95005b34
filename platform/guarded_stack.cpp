#include "platform/guarded_stack.h"

#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::uintptr_t StackReserve = 1024 * 1024;
constexpr std::uintptr_t GuardSize = 64 * 1024;
constexpr std::uintptr_t PageSize = 4096;
// Below 2 GiB, like every stack of the original platform, so that frame addresses compare the
// same as signed and as unsigned numbers.
void* const PreferredBase = reinterpret_cast<void*>(0x30000000);

std::uintptr_t stackLow = 0;  // lowest address of the reserve; 0 while none is in use

}  // namespace

[[noreturn]] void runOnGuardedStack(void (*entry)()) {
  void* base = mmap(PreferredBase, StackReserve, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (base == MAP_FAILED)
    _exit(203);
  stackLow = reinterpret_cast<std::uintptr_t>(base);
  mprotect(base, GuardSize, PROT_NONE);

  // The outermost frame has no caller: its frame pointer is 0.
  const std::uintptr_t top = stackLow + StackReserve;
  asm volatile(
      "movl %0, %%esp\n\t"
      "xorl %%ebp, %%ebp\n\t"
      "call *%1\n\t"
      "ud2" ::"r"(top),
      "r"(entry)
      : "memory");
  __builtin_unreachable();
}

bool isStackGuardAddress(std::uintptr_t address) {
  return stackLow != 0 && address >= stackLow && address < stackLow + GuardSize;
}

bool isStackLimitAddress(std::uintptr_t address) {
  return stackLow != 0 && address >= stackLow && address < stackLow + PageSize;
}

void openStackReserve() {
  if (stackLow == 0)
    return;
  mprotect(reinterpret_cast<void*>(stackLow + PageSize), GuardSize - PageSize,
           PROT_READ | PROT_WRITE);
}
