#include "platform/linux/guarded_stack.h"

#include <cstddef>

#include "platform/address_sanitizer.h"
#include "platform/linux/system_calls.h"

#ifdef ADDRESS_SANITIZER
// AddressSanitizer's interface for code that switches stacks.
extern "C" void __sanitizer_start_switch_fiber(void** fakeStack, const void* bottom,
                                               std::size_t size);
extern "C" void __sanitizer_finish_switch_fiber(void* fakeStack, const void** bottomOld,
                                                std::size_t* sizeOld);
#endif

namespace {

constexpr std::uintptr_t GuardSize = 64 * 1024;
constexpr std::uintptr_t PageSize = 4096;

// The reserve begins at the first page boundary in this room, so that the guard is whole pages.
// The room itself needs no alignment: a room aligned to a page would align all the zero-filled
// data after the initialised data to a page too, and give a run one page more to touch.
char stackRoom[StackReserveSize + PageSize];

std::uintptr_t stackLow() {
  return (reinterpret_cast<std::uintptr_t>(stackRoom) + PageSize - 1) & ~(PageSize - 1);
}

// AddressSanitizer keeps the bounds of the thread's stack: before a call that never returns (the
// halt of a run-time error, entered on top of the frames of a fault) it clears the marks of the
// frames left behind, up to the stack's top, and it refuses to when the stack pointer lies
// outside the bounds it knows. So it is told that the thread now runs on the reserve for good;
// the old stack is never returned to and keeps no frame worth checking.
void announceStack(void* base, std::uintptr_t size) {
#ifdef ADDRESS_SANITIZER
  __sanitizer_start_switch_fiber(nullptr, base, size);
  __sanitizer_finish_switch_fiber(nullptr, nullptr, nullptr);
#else
  (void)base;
  (void)size;
#endif
}

}  // namespace

// Uninstrumented: between the announcement and the switch the thread still runs on the stack that
// the sanitizer has been told to forget, and nothing may consult the bounds there. Clang puts the
// sanitizer's hook for a call that never returns before the switch itself (GCC only before real
// calls, which runOnStack leaves none of); there it would take the whole span between the two
// stacks for one, refuse it and warn.
[[noreturn, gnu::no_sanitize_address]] void runOnGuardedStack(void (*entry)()) {
  // The guard is the one call that the stack costs. Without it the entry runs where the process
  // started, on a stack that the kernel grows without a guard: an overflow there is an access
  // violation like any other. Such a stack may lie above 2 GiB, where start-up refuses to run
  // (see program/startup.cpp).
  void* const low = reinterpret_cast<void*>(stackLow());
  if (kernel::failed(kernel::protectMemory(low, GuardSize, kernel::PROT_NONE)))
    runOnStack(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)), entry);
  announceStack(low, StackReserveSize);
  runOnStack(stackLow() + StackReserveSize, entry);
}

// A fault can strike the guard only once it is set: unguarded, its pages are writable like the
// rest of the reserve.
bool isStackGuardAddress(std::uintptr_t address) {
  return address - stackLow() < GuardSize;
}

bool isStackLimitAddress(std::uintptr_t address) {
  return address - stackLow() < PageSize;
}

void openStackReserve() {
  kernel::protectMemory(reinterpret_cast<void*>(stackLow() + PageSize), GuardSize - PageSize,
                        kernel::PROT_READ | kernel::PROT_WRITE);
}
