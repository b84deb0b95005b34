// A case of the decoder of privileged instructions: an instruction's bytes, and the exception
// code that a general-protection fault at it stands for.
#pragma once

#include <ostream>
#include <string>

#include "platform/platform.h"

namespace test_kit {

struct InstructionCase {
  std::string name;
  std::string instruction;
  DWORD code;
};

inline void PrintTo(const InstructionCase& c, std::ostream* out) {
  *out << c.name;
}

}  // namespace test_kit
