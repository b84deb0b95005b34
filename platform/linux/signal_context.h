// The register context that the kernel saves for a signal handler, behind a few accessors, and
// the exception code that a fault signal stands for.
#pragma once

#include <signal.h>
#include <ucontext.h>

#include "platform/platform.h"

inline constexpr DWORD STATUS_BREAKPOINT = 0x80000003;

class SignalContext {
 public:
  explicit SignalContext(void* ucontext) : context_(*static_cast<ucontext_t*>(ucontext)) {}

  DWORD eip() const { return reg(REG_EIP); }
  int trapNumber() const { return static_cast<int>(reg(REG_TRAPNO)); }
  // The x87 status and control words at the fault; 0 when the kernel saved no x87 state.
  std::uint16_t fpuStatus() const { return fpu() ? static_cast<std::uint16_t>(fpu()->sw) : 0; }
  std::uint16_t fpuControl() const { return fpu() ? static_cast<std::uint16_t>(fpu()->cw) : 0; }

  CONTEXT registers() const {
    CONTEXT c{};
    c.Edi = reg(REG_EDI), c.Esi = reg(REG_ESI), c.Ebx = reg(REG_EBX), c.Edx = reg(REG_EDX);
    c.Ecx = reg(REG_ECX), c.Eax = reg(REG_EAX), c.Ebp = reg(REG_EBP), c.Eip = reg(REG_EIP);
    c.SegCs = reg(REG_CS), c.EFlags = reg(REG_EFL), c.Esp = reg(REG_UESP), c.SegSs = reg(REG_SS);
    return c;
  }

  // The thread resumes with these registers when the handler returns. The segment registers
  // stay as the kernel saved them.
  void setRegisters(const CONTEXT& c) {
    set(REG_EDI, c.Edi), set(REG_ESI, c.Esi), set(REG_EBX, c.Ebx), set(REG_EDX, c.Edx);
    set(REG_ECX, c.Ecx), set(REG_EAX, c.Eax), set(REG_EBP, c.Ebp), set(REG_EIP, c.Eip);
    set(REG_EFL, c.EFlags), set(REG_UESP, c.Esp);
  }

 private:
  DWORD reg(int index) const { return static_cast<DWORD>(context_.uc_mcontext.gregs[index]); }
  void set(int index, DWORD value) {
    context_.uc_mcontext.gregs[index] = static_cast<greg_t>(value);
  }
  const _libc_fpstate* fpu() const { return context_.uc_mcontext.fpregs; }

  ucontext_t& context_;
};

// The exception code that the fault behind a signal stands for.
DWORD exceptionCodeFor(int signal, const siginfo_t& info, const SignalContext& context);
