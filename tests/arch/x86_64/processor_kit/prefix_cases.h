// The decoder's cases for the bytes 40-4F on x86-64, where they are the REX prefixes, which
// count toward the fifteen bytes like any other prefix.
#pragma once

#include <string>
#include <vector>

#include "support/instruction_case.h"

namespace test_kit {

// `legacy14` is fourteen legacy prefixes, which the cases of a processor with more prefixes mix
// with its own.
inline std::vector<InstructionCase> processorPrefixCases(const std::string& legacy14) {
  // Thirteen legacy prefixes and a REX prefix: fourteen.
  const std::string withRex14 = legacy14.substr(0, 13) + "\x48";
  return {
      {"rex_w_hlt", "\x48\xF4", STATUS_PRIVILEGED_INSTRUCTION},
      {"rex_b_mov_cr0_r8", "\x41\x0F\x22\xC0", STATUS_PRIVILEGED_INSTRUCTION},
      {"rex_w_load_through_rax", "\x48\x8B\x00", STATUS_ACCESS_VIOLATION},
      {"hlt_after_14_prefixes_with_rex", withRex14 + "\xF4", STATUS_PRIVILEGED_INSTRUCTION},
      {"wrmsr_after_14_prefixes_with_rex", withRex14 + "\x0F\x30", STATUS_ACCESS_VIOLATION},
      {"hlt_after_15_rex_prefixes", std::string(15, '\x40') + "\xF4", STATUS_ACCESS_VIOLATION},
  };
}

}  // namespace test_kit
