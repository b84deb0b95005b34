// The register context that the aarch64 kernel saves for a signal handler (the layout of its ABI,
// checked by the asserts), behind the accessors that platform/linux/signal_context.h names. The
// processor reports no trap number and has no x87 unit: what struck is told by the signal and the
// instruction (platform/linux/arch/generic/exception_codes.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/user_context.h"
#include "platform/platform.h"

namespace kernel {

// The registers of the interrupted thread as the kernel saves them for a handler (sigcontext),
// X0 to X30, SP, PC and PSTATE, followed by records of the rest of the state (the SIMD
// registers, ...), which are not read here. On return from the handler the kernel restores the
// thread from here.
struct MachineContext {
  std::uint64_t faultAddress;
  std::uint64_t regs[31];
  std::uint64_t sp;
  std::uint64_t pc;
  std::uint64_t pstate;
};
static_assert(offsetof(MachineContext, regs) == 8 && offsetof(MachineContext, sp) == 256 &&
              offsetof(MachineContext, pc) == 264 && offsetof(MachineContext, pstate) == 272);

static_assert(UserContextLaidOut<MachineContext>);

}  // namespace kernel

class SignalContext {
 public:
  explicit SignalContext(void* ucontext)
      : machine_(static_cast<kernel::UserContext<kernel::MachineContext>*>(ucontext)->machine) {}

  std::uintptr_t instructionPointer() const { return machine_.pc; }

  CONTEXT registers() const {
    const kernel::MachineContext& m = machine_;
    CONTEXT c{};
    for (int i = 0; i < 29; ++i)
      c.X[i] = m.regs[i];
    c.Fp = m.regs[29], c.Lr = m.regs[30], c.Sp = m.sp, c.Pc = m.pc;
    c.Cpsr = static_cast<std::uint32_t>(m.pstate);
    return c;
  }

  // The thread resumes with these registers when the handler returns. PSTATE's upper half, which
  // CONTEXT has no room for, stays as the kernel saved it.
  void setRegisters(const CONTEXT& c) {
    kernel::MachineContext& m = machine_;
    for (int i = 0; i < 29; ++i)
      m.regs[i] = c.X[i];
    m.regs[29] = c.Fp, m.regs[30] = c.Lr, m.sp = c.Sp, m.pc = c.Pc;
    m.pstate = (m.pstate & ~std::uint64_t{0xFFFFFFFF}) | c.Cpsr;
  }

 private:
  kernel::MachineContext& machine_;
};
