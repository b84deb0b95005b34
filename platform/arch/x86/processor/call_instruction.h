// How far a return address lies past its call: CALL with a 32-bit displacement.
#pragma once

#include <cstdint>

inline constexpr std::uintptr_t CallInstructionBytes = 5;
