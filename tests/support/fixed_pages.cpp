#include "support/fixed_pages.h"

#include <sys/mman.h>

namespace test_kit {

FixedPages::FixedPages(std::uintptr_t address, std::size_t size) : address_(address), size_(size) {
  void* const wanted = reinterpret_cast<void*>(address);
  void* const pages = mmap(wanted, size, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
  if (pages == MAP_FAILED)
    return;
  // A kernel that does not know the flag takes the address as a hint.
  if (pages != wanted) {
    munmap(pages, size);
    return;
  }
  ready_ = true;
}

FixedPages::~FixedPages() {
  if (ready_)
    munmap(reinterpret_cast<void*>(address_), size_);
}

}  // namespace test_kit
