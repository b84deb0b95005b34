// How far a return address lies past its call: BL, one instruction word.
#pragma once

#include <cstdint>

inline constexpr std::uintptr_t CallInstructionBytes = 4;
