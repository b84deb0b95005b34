#include "platform/linux/guarded_stack.h"

#include <cstddef>

#include "platform/linux/system_calls.h"
#include "runtime/run_errors.h"

#if defined(__SANITIZE_ADDRESS__)
#define GUARDED_STACK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GUARDED_STACK_ASAN 1
#endif
#endif
#ifdef GUARDED_STACK_ASAN
// AddressSanitizer's interface for code that switches stacks.
extern "C" void __sanitizer_start_switch_fiber(void** fakeStack, const void* bottom,
                                               std::size_t size);
extern "C" void __sanitizer_finish_switch_fiber(void* fakeStack, const void** bottomOld,
                                                std::size_t* sizeOld);
#endif

namespace {

constexpr std::uintptr_t StackReserve = 1024 * 1024;
constexpr std::uintptr_t GuardSize = 64 * 1024;
constexpr std::uintptr_t PageSize = 4096;
// Below 2 GiB, like every stack of a 32-bit Windows process, so that frame addresses compare the
// same as signed and as unsigned numbers (the backtrace compares them as signed). AddressSanitizer
// keeps its shadow memory from 512 MiB to 1 GiB on this processor, so a sanitized build asks for
// room above that.
#ifdef GUARDED_STACK_ASAN
void* const PreferredBase = reinterpret_cast<void*>(0x50000000);
#else
void* const PreferredBase = reinterpret_cast<void*>(0x30000000);
#endif

std::uintptr_t stackLow = 0;  // lowest address of the reserve; 0 while none is in use

// AddressSanitizer keeps the bounds of the thread's stack: before a call that never returns (the
// halt of a run-time error, entered on top of the frames of a fault) it clears the marks of the
// frames left behind, up to the stack's top, and it refuses to when the stack pointer lies
// outside the bounds it knows. So it is told that the thread now runs on the reserve for good;
// the old stack is never returned to and keeps no frame worth checking.
void announceStack(void* base, std::uintptr_t size) {
#ifdef GUARDED_STACK_ASAN
  __sanitizer_start_switch_fiber(nullptr, base, size);
  __sanitizer_finish_switch_fiber(nullptr, nullptr, nullptr);
#else
  (void)base;
  (void)size;
#endif
}

}  // namespace

[[noreturn]] void runOnGuardedStack(void (*entry)()) {
  const long base = kernel::mapAnonymous(
      PreferredBase, StackReserve, kernel::PROT_READ | kernel::PROT_WRITE, kernel::MAP_NORESERVE);
  // Without a stack nothing can run, not even a report: the process ends at once with the
  // number that the run-time heap raises when the system gives no more memory.
  if (kernel::failed(base))
    kernel::exitGroup(ErrorOutOfMemory);
  stackLow = static_cast<std::uintptr_t>(base);
  kernel::protectMemory(reinterpret_cast<void*>(stackLow), GuardSize, kernel::PROT_NONE);
  announceStack(reinterpret_cast<void*>(stackLow), StackReserve);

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
  kernel::protectMemory(reinterpret_cast<void*>(stackLow + PageSize), GuardSize - PageSize,
                        kernel::PROT_READ | kernel::PROT_WRITE);
}
