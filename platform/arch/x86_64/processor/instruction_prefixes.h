// The bytes 40-4F are the REX prefixes on x86-64, which widen the operands and reach the
// registers R8-R15 (platform/linux/arch/x86/privileged_instruction.cpp).
#pragma once

inline constexpr bool HasRexPrefixes = true;
