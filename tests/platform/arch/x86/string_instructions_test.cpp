// The block operations as x86 string instructions (processor/memory_routines.h of the x86
// family): the downward copy runs with the direction flag set, and every function is entered with
// it clear.
#include "platform/memory_routines.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(StringInstructions, MoveLeavesTheDirectionFlagClear) {
  unsigned char block[32] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  memory_routines::moveBytes(block + 1, block, 10);
  std::uintptr_t flags;  // the flags register is as wide as an address
  asm volatile("pushf\n\tpop %0" : "=r"(flags));
  EXPECT_EQ(flags & 0x400, 0u);
}

}  // namespace
