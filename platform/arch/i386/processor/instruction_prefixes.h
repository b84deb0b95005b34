// The bytes 40-4F are instructions of their own on i386 (INC and DEC), no prefixes
// (platform/linux/arch/x86/privileged_instruction.cpp).
#pragma once

inline constexpr bool HasRexPrefixes = false;
