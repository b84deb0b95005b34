// Handles on a system whose standard handles are its descriptors 0, 1 and 2 (Linux, WASI): a
// handle is its descriptor's number.
#pragma once

#include <cstdint>

#include "platform/platform.h"

inline int descriptorOf(HANDLE handle) {
  return static_cast<int>(reinterpret_cast<std::intptr_t>(handle));
}

// The handle of a standard handle's number; INVALID_HANDLE_VALUE for any other number.
inline HANDLE standardDescriptor(DWORD which) {
  switch (which) {
    case STD_INPUT_HANDLE:
      return reinterpret_cast<HANDLE>(0);
    case STD_OUTPUT_HANDLE:
      return reinterpret_cast<HANDLE>(1);
    case STD_ERROR_HANDLE:
      return reinterpret_cast<HANDLE>(2);
    default:
      return INVALID_HANDLE_VALUE;
  }
}
