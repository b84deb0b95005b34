// The register context that the i386 kernel saves for a signal handler (the layout of its 32-bit
// ABI, checked by the asserts), behind the accessors that platform/linux/signal_context.h names.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/signals.h"
#include "platform/platform.h"

namespace kernel {

// The legacy x87 state that `MachineContext::fpuState` points to; its first two words hold the
// control and status words (zero-extended or with the upper half set, depending on how the
// kernel saved them). Only those two are read here.
struct FpuState {
  std::uint32_t controlWord;
  std::uint32_t statusWord;
};

// The registers of the interrupted thread as the kernel saves them for a handler (sigcontext).
// On return from the handler the kernel restores them from here, the stack pointer from `esp`;
// `espAtSignal` is a copy for the handler's information only.
struct MachineContext {
  std::uint16_t gs, gsHigh, fs, fsHigh, es, esHigh, ds, dsHigh;
  std::uint32_t edi, esi, ebp, esp, ebx, edx, ecx, eax;
  std::uint32_t trapNumber;
  std::uint32_t errorCode;
  std::uint32_t eip;
  std::uint16_t cs, csHigh;
  std::uint32_t eflags;
  std::uint32_t espAtSignal;
  std::uint16_t ss, ssHigh;
  const FpuState* fpuState;  // null when the thread had not used the x87 unit
  std::uint32_t oldMask;
  std::uint32_t cr2;
};
static_assert(offsetof(MachineContext, edi) == 16 && offsetof(MachineContext, eax) == 44 &&
              offsetof(MachineContext, trapNumber) == 48 && offsetof(MachineContext, eip) == 56 &&
              offsetof(MachineContext, eflags) == 64 && offsetof(MachineContext, ss) == 72 &&
              offsetof(MachineContext, fpuState) == 76 && sizeof(MachineContext) == 88);

// The third argument of a handler with SA_SIGINFO (ucontext).
struct UserContext {
  std::uint32_t flags;
  UserContext* link;
  SignalStack stack;
  MachineContext machine;
  std::uint32_t mask[2];
};
static_assert(offsetof(UserContext, machine) == 20);

}  // namespace kernel

class SignalContext {
 public:
  explicit SignalContext(void* ucontext)
      : machine_(static_cast<kernel::UserContext*>(ucontext)->machine) {}

  DWORD instructionPointer() const { return machine_.eip; }
  int trapNumber() const { return static_cast<int>(machine_.trapNumber); }
  // The x87 status and control words at the fault; 0 when the kernel saved no x87 state.
  std::uint16_t fpuStatus() const {
    return fpu() ? static_cast<std::uint16_t>(fpu()->statusWord) : 0;
  }
  std::uint16_t fpuControl() const {
    return fpu() ? static_cast<std::uint16_t>(fpu()->controlWord) : 0;
  }

  CONTEXT registers() const {
    const kernel::MachineContext& m = machine_;
    CONTEXT c{};
    c.Edi = m.edi, c.Esi = m.esi, c.Ebx = m.ebx, c.Edx = m.edx, c.Ecx = m.ecx, c.Eax = m.eax;
    c.Ebp = m.ebp, c.Eip = m.eip, c.SegCs = m.cs, c.EFlags = m.eflags, c.Esp = m.esp;
    c.SegSs = m.ss;
    return c;
  }

  // The thread resumes with these registers when the handler returns. The segment registers
  // stay as the kernel saved them.
  void setRegisters(const CONTEXT& c) {
    kernel::MachineContext& m = machine_;
    m.edi = c.Edi, m.esi = c.Esi, m.ebx = c.Ebx, m.edx = c.Edx, m.ecx = c.Ecx, m.eax = c.Eax;
    m.ebp = c.Ebp, m.eip = c.Eip, m.eflags = c.EFlags, m.esp = c.Esp;
  }

 private:
  const kernel::FpuState* fpu() const { return machine_.fpuState; }

  kernel::MachineContext& machine_;
};
