// The translated faults that wait for their resumption (fault_translation.cpp), which
// resumeAfterFault takes off: in assembly on most processors (runtime/arch/PROCESSOR), which reads
// an entry by its offsets.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/runtime.h"

// One translated fault waiting for its resumption.
struct ResumeEntry {
  CodeAddress faultAddress;
  std::uint8_t errorNumber;
  std::uint8_t resetFpu;
};
static_assert(offsetof(ResumeEntry, faultAddress) == 0 &&
                  offsetof(ResumeEntry, errorNumber) == sizeof(CodeAddress) &&
                  offsetof(ResumeEntry, resetFpu) == sizeof(CodeAddress) + 1 &&
                  sizeof(ResumeEntry) == 2 * sizeof(CodeAddress),
              "resumeAfterFault reads the entry by these offsets");

// With this program's one thread at most one entry is ever pending: resumeAfterFault takes it
// off before any other code runs. The stack has room for more because an entry is pending for
// each fault that strikes before its resumption takes it, one for each thread of a program that
// has several, and it is bounded: a fault that finds it full is declined, so that a fault that
// strikes again and again before its resumption ends the process instead of looping.
inline constexpr std::uint8_t ResumeStackSize = 16;

extern "C" {
extern ResumeEntry resumeStack[ResumeStackSize];
extern std::uint8_t resumeDepth;
// FpuControlDefault, where assembly can load it.
extern const std::uint16_t fpuControlDefaultWord;
void resumeAfterFault();
}
