/*
 * Edits counted strings in place, working out clamped lengths as int before any character moves
 * and narrowing to the count byte last. insertCharAt and appendText both go through insertTextAt,
 * so the rules for what is dropped at the capacity live there alone.
 */
#include "support/counted_string_edits.h"

#include <algorithm>
#include <cstring>

namespace test_kit {

namespace {

int capacityOf(int capacity) {
  return std::clamp(capacity, 0, MaxTextLength);
}

}  // namespace

void assignCapped(CountedString& target, int capacity, const CountedString& source) {
  const int count = std::min<int>(source.count, capacityOf(capacity));
  std::memmove(target.chars, source.chars, count);  // the source may be the target
  target.count = static_cast<std::uint8_t>(count);
}

void setCount(CountedString& text, int capacity, int count) {
  text.count = static_cast<std::uint8_t>(std::clamp(count, 0, capacityOf(capacity)));
}

void eraseRange(CountedString& text, int position, int count) {
  if (position < 1 || position > text.count || count <= 0)
    return;
  // Cuts the count to what is left: in a text of 6, position 4 with count 100 removes 6 - 4 + 1 =
  // 3.
  const int removed = std::min(count, text.count - position + 1);
  char* const gap = text.chars + position - 1;
  std::memmove(gap, gap + removed, text.count - (position - 1) - removed);
  text.count = static_cast<std::uint8_t>(text.count - removed);
}

void insertTextAt(CountedString& target, int capacity, int position, const CountedString& text) {
  const int limit = capacityOf(capacity);
  const int length = std::min<int>(target.count, limit);
  const int start = std::clamp(position, 1, length + 1) - 1;
  // Beyond the capacity the tail of the target goes first, then the tail of the inserted text.
  const int inserted = std::min<int>(text.count, limit - start);
  // What survives of the target's tail. Inserting XYZ at position 3 of abcde with capacity 6 gives
  // start 2, inserted 3 and tail min(3, 1) = 1, so the result is abXYZc.
  const int tail = std::min(length - start, limit - start - inserted);
  char copy[MaxTextLength];  // the inserted text may be the target itself
  std::memcpy(copy, text.chars, inserted);
  // The tail has to move before the inserted text is written, which would overwrite it; the two
  // ranges may overlap, hence memmove.
  std::memmove(target.chars + start + inserted, target.chars + start, tail);
  std::memcpy(target.chars + start, copy, inserted);
  target.count = static_cast<std::uint8_t>(start + inserted + tail);
}

void insertCharAt(CountedString& target, int capacity, int position, char ch) {
  CountedString one;
  one.count = 1;
  one.chars[0] = ch;
  insertTextAt(target, capacity, position, one);
}

void appendText(CountedString& target, int capacity, const CountedString& text) {
  insertTextAt(target, capacity, target.count + 1, text);
}

int findChar(const CountedString& text, char ch) {
  const void* found = std::memchr(text.chars, ch, text.count);
  return found ? static_cast<int>(static_cast<const char*>(found) - text.chars) + 1 : 0;
}

CountedString spacesOf(int count) {
  CountedString text;
  text.count = static_cast<std::uint8_t>(capacityOf(count));
  std::memset(text.chars, ' ', text.count);
  return text;
}

CountedString sliceText(const CountedString& text, int position, int count) {
  CountedString slice;
  // Raising the position does not shorten the count: position 0 with count 2 still yields the
  // first two characters.
  const int start = std::max(position, 1);
  if (start > text.count || count <= 0)
    return slice;
  slice.count = static_cast<std::uint8_t>(std::min(count, text.count - start + 1));
  std::memcpy(slice.chars, text.chars + start - 1, slice.count);
  return slice;
}

}  // namespace test_kit
