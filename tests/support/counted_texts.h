// Counted strings laid out so that a read or write beyond what an operation may touch shows:
// characters past the count set to a mark, or the memory itself ending where the text does.
#pragma once

#include <cstddef>
#include <string_view>

#include "convert/counted_string.h"

namespace test_kit {

// A counted string holding `text`, with every character past the count set to `tail`.
CountedString countedWithTail(std::string_view text, char tail);

// Two pages, the second inaccessible: an object placed to end at the boundary faults on the
// first access past its end.
class GuardedPage {
 public:
  GuardedPage();
  ~GuardedPage();
  GuardedPage(const GuardedPage&) = delete;
  GuardedPage& operator=(const GuardedPage&) = delete;

  // False when the pages could not be mapped; nothing may then be placed.
  bool ready() const { return boundary_ != nullptr; }
  // The address at which `size` bytes end right at the inaccessible page (size <= page size).
  void* endingAt(std::size_t size) const;

 private:
  std::size_t pageSize_;
  unsigned char* boundary_ = nullptr;
};

// A counted string whose count byte and first `capacity` characters are all the memory there is:
// character capacity + 1 lies on the inaccessible page. (The record reaches into that page.)
CountedString& countedStringWithCapacity(const GuardedPage& page, int capacity);

// `text` as a counted string whose last character is the last readable byte.
const CountedString& countedAtTheBoundary(const GuardedPage& page, std::string_view text);

}  // namespace test_kit
