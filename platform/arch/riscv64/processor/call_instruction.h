// How far a return address lies past its call: JAL, one 32-bit instruction word. Every call of a
// routine by name is one: the linker relaxes the pair AUIPC and JALR to it wherever the target is
// within a MiB, as every routine of a program this size is.
#pragma once

#include <cstdint>

inline constexpr std::uintptr_t CallInstructionBytes = 4;
