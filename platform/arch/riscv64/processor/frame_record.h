// Where a routine's frame record lies on riscv64: the frame pointer S0 holds the stack pointer
// that the routine was entered with, and the record, [caller's S0, return address], lies in the
// two words just below it. (A routine that calls nothing keeps only the caller's S0, in the word
// below S0: runtime/arch/riscv64/resume_after_fault.S completes its record after a fault.)
#pragma once

#include <cstddef>

inline constexpr std::ptrdiff_t FrameRecordOffset = -16;
