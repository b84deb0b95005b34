// The register context that the kernel saves for a signal handler, behind a few accessors.
#pragma once

#include "platform/linux/kernel_abi.h"
#include "platform/platform.h"

class SignalContext {
 public:
  explicit SignalContext(void* ucontext)
      : machine_(static_cast<kernel::UserContext*>(ucontext)->machine) {}

  DWORD eip() const { return machine_.eip; }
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
