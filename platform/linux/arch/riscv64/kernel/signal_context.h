// The register context that the riscv64 kernel saves for a signal handler (the layout of its ABI,
// checked by the asserts), behind the accessors that platform/linux/signal_context.h names. The
// processor reports no trap number and has no x87 unit: what struck is told by the signal and the
// instruction (platform/linux/arch/generic/exception_codes.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kernel/user_context.h"
#include "platform/platform.h"

namespace kernel {

// The registers of the interrupted thread as the kernel saves them for a handler (sigcontext):
// the program counter, then X1 to X31, followed by the floating-point registers, which are not
// read here. On return from the handler the kernel restores the thread from here.
struct MachineContext {
  std::uint64_t pcAndRegisters[32];
  alignas(16) std::uint8_t floatingPoint[528];
};
static_assert(UserContextLaidOut<MachineContext>);

}  // namespace kernel

class SignalContext {
 public:
  explicit SignalContext(void* ucontext)
      : machine_(static_cast<kernel::UserContext<kernel::MachineContext>*>(ucontext)->machine) {}

  std::uintptr_t instructionPointer() const { return machine_.pcAndRegisters[0]; }

  // The record's program counter and X1 to X31 are the kernel's block of 32 words, in its order.
  CONTEXT registers() const {
    CONTEXT c{};
    std::memcpy(reinterpret_cast<char*>(&c) + offsetof(CONTEXT, Pc), machine_.pcAndRegisters,
                sizeof machine_.pcAndRegisters);
    return c;
  }

  // The thread resumes with these registers when the handler returns.
  void setRegisters(const CONTEXT& c) {
    std::memcpy(machine_.pcAndRegisters, reinterpret_cast<const char*>(&c) + offsetof(CONTEXT, Pc),
                sizeof machine_.pcAndRegisters);
  }

 private:
  kernel::MachineContext& machine_;
};
