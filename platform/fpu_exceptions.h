// The six floating-point exceptions of the x87, whichever unit computes them (the processor's
// or the software one). Each has a flag in the status word (set: it was raised) and a mask in
// the control word (set: it only raises its flag instead of faulting), at the same bit.
#pragma once

#include <cstdint>

inline constexpr std::uint16_t FpuInvalid = 0x0001;
inline constexpr std::uint16_t FpuDenormal = 0x0002;
inline constexpr std::uint16_t FpuZeroDivide = 0x0004;
inline constexpr std::uint16_t FpuOverflow = 0x0008;
inline constexpr std::uint16_t FpuUnderflow = 0x0010;
inline constexpr std::uint16_t FpuPrecision = 0x0020;
inline constexpr std::uint16_t FpuAllExceptions = 0x003F;

// The status word's stack fault bit tells a register-stack overflow or underflow from another
// invalid operation.
inline constexpr std::uint16_t FpuStackFault = 0x0040;
