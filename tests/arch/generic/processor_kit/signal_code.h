// The exception code of a fault signal on a processor whose kernel reports no trap number
// (aarch64, riscv64), struck at a given instruction: a register context of the kernel's layout,
// with nothing in it but the instruction pointer.
#pragma once

#include <cstdint>

#include "platform/fault_context.h"
#include "platform/linux/exception_codes.h"

namespace test_kit {

// An instruction, named by its assembler spelling, and the exception code of SIGILL at it.
struct InstructionCase {
  const char* name;
  std::uint32_t word;
  DWORD code;
};

inline DWORD codeOfSignalAt(int signal, const void* instruction) {
  kernel::UserContext<kernel::MachineContext> registers{};
  SignalContext context(&registers);
  CONTEXT thread = context.registers();
  setInstructionPointer(thread, reinterpret_cast<std::uintptr_t>(instruction));
  context.setRegisters(thread);
  const kernel::SignalInfo info{signal, 0, 0, 0};
  return exceptionCodeFor(signal, info, context);
}

}  // namespace test_kit
