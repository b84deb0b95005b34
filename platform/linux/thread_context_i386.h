// The x86 thread context of a fault as Windows lays it out for i386 (every register a DWORD),
// with the registers that the layer carries between the signal's register context and the
// fault filter.
#pragma once

#include <cstdint>

struct CONTEXT {
  std::uint32_t Edi, Esi, Ebx, Edx, Ecx, Eax;
  std::uint32_t Ebp, Eip, SegCs, EFlags, Esp, SegSs;
};
