// What Windows fixes for i386 and the Linux layer imitates: the x86 thread context of a fault as
// Windows lays it out (every register a DWORD), with the registers that the layer carries between
// the signal's register context and the fault filter; and the callbacks' calling convention,
// stdcall, where the callee pops its arguments.
#pragma once

#include <cstdint>

struct CONTEXT {
  std::uint32_t Edi, Esi, Ebx, Edx, Ecx, Eax;
  std::uint32_t Ebp, Eip, SegCs, EFlags, Esp, SegSs;
};

#define WINAPI __attribute__((stdcall))
