// The length of a NUL-ended text that the kernel gives the process (an argument, a path).
#pragma once

#include <cstddef>

#include "platform/memory_routines.h"

inline std::size_t lengthOf(const char* text) {
  return static_cast<std::size_t>(
      static_cast<const char*>(memory_routines::findByte(text, '\0', ~std::size_t{0})) - text);
}
