// The stack switch (platform/stack_switch.h) on WebAssembly, whose call stack is the engine's: the
// data stack in linear memory stays where it is, the routine that enters `entry` becomes the
// boundary below which the frame records end (platform/wasi/frames.cpp), and `entry` is called.
#pragma once

#include <cstdint>

// The routine that calls this is the one that enters the program's outermost routine.
void markOutermostCaller();

[[noreturn, gnu::always_inline]] inline void runOnStack(std::uintptr_t, void (*entry)()) {
  markOutermostCaller();
  entry();
  __builtin_unreachable();
}

// The frame with which a resumed fault continues (platform/wasi/faults.cpp): WebAssembly has no
// frame register to load, so the routine that it continues at reads it here.
extern std::uintptr_t continuedFrame;

// Continues at `instruction`, a routine's address (its index in the module's table of routines),
// with `frame` handed over in continuedFrame. The engine unwound the fault's stack already, and
// the data stack needs no moving: `stack` is not used.
[[noreturn]] inline void continueAt(std::uintptr_t, std::uintptr_t frame,
                                    std::uintptr_t instruction) {
  continuedFrame = frame;
  reinterpret_cast<void (*)()>(instruction)();
  __builtin_unreachable();
}
