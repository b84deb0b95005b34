// The thread context of a fault as the WebAssembly layer gives it to the fault filter. WebAssembly
// has no registers that a program can name: the program counter is the code offset in the module
// where the fault struck, the frame pointer the frame record that the layer built for the routine
// that ran there (processor/frame_pointer.h), the stack pointer the data stack's in linear memory.
// Callbacks have the one calling convention.
#pragma once

#include <cstdint>

struct CONTEXT {
  std::uint32_t ContextFlags;
  std::uint32_t Pc;
  std::uint32_t Fp;
  std::uint32_t Sp;
};

#define WINAPI
