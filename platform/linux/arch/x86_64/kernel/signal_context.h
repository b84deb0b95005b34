// The register context that the x86-64 kernel saves for a signal handler (the layout of its
// 64-bit ABI, checked by the asserts), behind the accessors that platform/linux/signal_context.h
// names.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/signals.h"
#include "platform/platform.h"

namespace kernel {

// The x87 state that `MachineContext::fpuState` points to, in the processor's FXSAVE format:
// it begins with the control and status words. Only those two are read here.
struct FpuState {
  std::uint16_t controlWord;
  std::uint16_t statusWord;
};

// The registers of the interrupted thread as the kernel saves them for a handler (sigcontext).
// On return from the handler the kernel restores them from here, the stack pointer from `rsp`.
struct MachineContext {
  std::uint64_t r8, r9, r10, r11, r12, r13, r14, r15;
  std::uint64_t rdi, rsi, rbp, rbx, rdx, rax, rcx, rsp;
  std::uint64_t rip;
  std::uint64_t eflags;
  std::uint16_t cs, gs, fs, ss;
  std::uint64_t errorCode;
  std::uint64_t trapNumber;
  std::uint64_t oldMask;
  std::uint64_t cr2;
  const FpuState* fpuState;  // null when the thread had not used the x87 unit
  std::uint64_t reserved[8];
};
static_assert(offsetof(MachineContext, rdi) == 64 && offsetof(MachineContext, rbp) == 80 &&
              offsetof(MachineContext, rsp) == 120 && offsetof(MachineContext, rip) == 128 &&
              offsetof(MachineContext, eflags) == 136 && offsetof(MachineContext, cs) == 144 &&
              offsetof(MachineContext, ss) == 150 && offsetof(MachineContext, trapNumber) == 160 &&
              offsetof(MachineContext, fpuState) == 184 && sizeof(MachineContext) == 256);

// The third argument of a handler with SA_SIGINFO (ucontext).
struct UserContext {
  std::uint64_t flags;
  UserContext* link;
  SignalStack stack;
  MachineContext machine;
  std::uint64_t mask;
};
static_assert(offsetof(UserContext, machine) == 40 && offsetof(UserContext, mask) == 296);

}  // namespace kernel

class SignalContext {
 public:
  explicit SignalContext(void* ucontext)
      : machine_(static_cast<kernel::UserContext*>(ucontext)->machine) {}

  std::uintptr_t instructionPointer() const { return machine_.rip; }
  int trapNumber() const { return static_cast<int>(machine_.trapNumber); }
  // The x87 status and control words at the fault; 0 when the kernel saved no x87 state.
  std::uint16_t fpuStatus() const { return fpu() ? fpu()->statusWord : 0; }
  std::uint16_t fpuControl() const { return fpu() ? fpu()->controlWord : 0; }

  CONTEXT registers() const {
    const kernel::MachineContext& m = machine_;
    CONTEXT c{};
    c.Rax = m.rax, c.Rcx = m.rcx, c.Rdx = m.rdx, c.Rbx = m.rbx, c.Rsp = m.rsp, c.Rbp = m.rbp;
    c.Rsi = m.rsi, c.Rdi = m.rdi, c.R8 = m.r8, c.R9 = m.r9, c.R10 = m.r10, c.R11 = m.r11;
    c.R12 = m.r12, c.R13 = m.r13, c.R14 = m.r14, c.R15 = m.r15, c.Rip = m.rip;
    c.EFlags = static_cast<std::uint32_t>(m.eflags), c.SegCs = m.cs, c.SegSs = m.ss;
    return c;
  }

  // The thread resumes with these registers when the handler returns. The segment registers
  // stay as the kernel saved them.
  void setRegisters(const CONTEXT& c) {
    kernel::MachineContext& m = machine_;
    m.rax = c.Rax, m.rcx = c.Rcx, m.rdx = c.Rdx, m.rbx = c.Rbx, m.rsp = c.Rsp, m.rbp = c.Rbp;
    m.rsi = c.Rsi, m.rdi = c.Rdi, m.r8 = c.R8, m.r9 = c.R9, m.r10 = c.R10, m.r11 = c.R11;
    m.r12 = c.R12, m.r13 = c.R13, m.r14 = c.R14, m.r15 = c.R15, m.rip = c.Rip;
    m.eflags = c.EFlags;
  }

 private:
  const kernel::FpuState* fpu() const { return machine_.fpuState; }

  kernel::MachineContext& machine_;
};
