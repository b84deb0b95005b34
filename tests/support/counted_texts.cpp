/*
 * Builds counted strings whose surroundings betray stray accesses, either by filling the unused
 * characters or by placing the text against a protected page. The placing functions return
 * references into a GuardedPage's mapping, so these are valid only while that object lives.
 */
#include "support/counted_texts.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace test_kit {

CountedString countedWithTail(std::string_view text, char tail) {
  CountedString result;
  std::memset(result.chars, tail, sizeof result.chars);
  result.count = static_cast<std::uint8_t>(text.size());
  std::memcpy(result.chars, text.data(), text.size());
  return result;
}

GuardedPage::GuardedPage() : pageSize_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))) {
  void* pages =
      mmap(nullptr, 2 * pageSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED)
    return;
  if (mprotect(static_cast<unsigned char*>(pages) + pageSize_, pageSize_, PROT_NONE) != 0) {
    // Leaves boundary_ null, so that ready reports the failure and the destructor unmaps nothing.
    munmap(pages, 2 * pageSize_);
    return;
  }
  boundary_ = static_cast<unsigned char*>(pages) + pageSize_;
}

GuardedPage::~GuardedPage() {
  if (boundary_ != nullptr)
    munmap(boundary_ - pageSize_, 2 * pageSize_);
}

void* GuardedPage::endingAt(std::size_t size) const {
  return boundary_ - size;
}

CountedString& countedStringWithCapacity(const GuardedPage& page, int capacity) {
  // A counted string has alignment 1, so it may start at any byte.
  return *static_cast<CountedString*>(page.endingAt(1 + static_cast<std::size_t>(capacity)));
}

// The count byte and the characters end at the boundary: for abc the record starts 4 bytes before
// it. The text may have at most 255 characters, as the count is one byte.
const CountedString& countedAtTheBoundary(const GuardedPage& page, std::string_view text) {
  CountedString& placed = countedStringWithCapacity(page, static_cast<int>(text.size()));
  placed.count = static_cast<std::uint8_t>(text.size());
  std::memcpy(placed.chars, text.data(), text.size());
  return placed;
}

}  // namespace test_kit
