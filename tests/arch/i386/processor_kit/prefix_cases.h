// The decoder's cases for the bytes 40-4F on i386, where they are instructions of their own (INC
// and DEC), no prefixes.
#pragma once

#include <string>
#include <vector>

#include "support/instruction_case.h"

namespace test_kit {

// `legacy14` is fourteen legacy prefixes, which the cases of a processor with more prefixes mix
// with its own.
inline std::vector<InstructionCase> processorPrefixCases(const std::string& /*legacy14*/) {
  return {{"dec_eax_before_hlt", "\x48\xF4", STATUS_ACCESS_VIOLATION}};
}

}  // namespace test_kit
