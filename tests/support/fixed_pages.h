// Memory at an address of the test's choosing, for what must lie at a given place of the address
// space: frame records or a stack on either side of the 2 GiB line, or a place kept taken.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/address_sanitizer.h"
#include "processor_kit/sanitizer_shadow.h"

namespace test_kit {

// The line below which frame addresses compare the same as signed and as unsigned numbers, and
// the size of a page.
inline constexpr std::uintptr_t TwoGiB = 0x80000000;
inline constexpr std::size_t PageSize = 4096;

// Why nothing can be placed next to the 2 GiB line in this build, or null where it can: where
// AddressSanitizer keeps its shadow memory is the processor's (processor_kit/sanitizer_shadow.h).
#if defined(ADDRESS_SANITIZER)
inline constexpr const char* TwoGiBLineTaken = SanitizerShadowAtTwoGiB;
#else
inline constexpr const char* TwoGiBLineTaken = nullptr;
#endif

class FixedPages {
 public:
  // Readable and writable pages from `address` (page-aligned) for `size` bytes; mapped there or
  // not at all, never over a mapping that is there already.
  FixedPages(std::uintptr_t address, std::size_t size);
  ~FixedPages();
  FixedPages(const FixedPages&) = delete;
  FixedPages& operator=(const FixedPages&) = delete;

  // False when the place was taken: nothing may then be placed.
  bool ready() const { return ready_; }
  std::uintptr_t low() const { return address_; }
  std::uintptr_t high() const { return address_ + size_; }

 private:
  std::uintptr_t address_;
  std::size_t size_;
  bool ready_ = false;
};

}  // namespace test_kit
