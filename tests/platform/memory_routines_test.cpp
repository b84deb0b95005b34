// The block operations of programs linked without a C library, on every alignment of their
// ends and on sizes around the word: the bytes they touch, and the bytes they leave alone.
#include "platform/memory_routines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "support/counted_texts.h"

namespace {

using namespace memory_routines;

constexpr std::size_t Room = 320;
using Block = std::array<unsigned char, Room>;

// Bytes that differ from each other and from every value written by the tests.
Block pattern() {
  Block block;
  for (std::size_t i = 0; i < Room; ++i)
    block[i] = static_cast<unsigned char>(0x80 + i % 61);
  return block;
}

// Around a word of four and of eight bytes, around two to six words of them (a copy between
// alignments that differ joins the words that it reads, a whole word after the bytes that align
// the destination), and around four words of them.
constexpr std::size_t Sizes[] = {0,  1,  2,  3,  4,  5,  7,  8,  9,  15, 16, 17, 23,  24,
                                 25, 31, 32, 33, 39, 40, 41, 47, 48, 49, 55, 56, 255, 296};
// Every alignment to a word of up to eight bytes, wherever the block lies.
constexpr std::size_t Offsets = 8;

TEST(MemoryRoutines, FillSetsExactlyTheBytesAskedFor) {
  for (std::size_t offset = 0; offset < Offsets; ++offset) {
    for (std::size_t size : Sizes) {
      Block block = pattern();
      EXPECT_EQ(fillBytes(block.data() + offset, 0x1A5, size), block.data() + offset);
      Block expected = pattern();
      for (std::size_t i = 0; i < size; ++i)
        expected[offset + i] = 0xA5;  // the value's low byte
      EXPECT_EQ(block, expected) << "offset " << offset << " size " << size;
    }
  }
}

TEST(MemoryRoutines, CopyTakesEveryByteFromAnyAlignment) {
  for (std::size_t from = 0; from < Offsets; ++from) {
    for (std::size_t to = 0; to < Offsets; ++to) {
      for (std::size_t size : Sizes) {
        const Block source = pattern();
        Block block{};
        EXPECT_EQ(copyBytes(block.data() + to, source.data() + from, size), block.data() + to);
        Block expected{};
        for (std::size_t i = 0; i < size; ++i)
          expected[to + i] = source[from + i];
        EXPECT_EQ(block, expected) << "from " << from << " to " << to << " size " << size;
      }
    }
  }
}

// A source of every size up to seven words of eight bytes that ends where the readable memory
// ends, so at every alignment against the destination's: the words read for a source of another
// alignment lie on the source's own pages, and so do those that the search reads. No byte of the
// source is the value searched for.
TEST(MemoryRoutines, CopyAndFindReadNothingPastTheSourcesLastPage) {
  const test_kit::GuardedPage page;
  ASSERT_TRUE(page.ready());
  for (std::size_t size = 0; size <= 56; ++size) {
    auto* source = static_cast<unsigned char*>(page.endingAt(size));
    std::copy_n(pattern().data(), size, source);
    EXPECT_EQ(findByte(source, 0, size), nullptr) << "size " << size;
    for (std::size_t to = 0; to < Offsets; ++to) {
      Block block{};
      EXPECT_EQ(copyBytes(block.data() + to, source, size), block.data() + to);
      Block expected{};
      for (std::size_t i = 0; i < size; ++i)
        expected[to + i] = source[i];
      EXPECT_EQ(block, expected) << "to " << to << " size " << size;
    }
  }
}

// The result of a move is that of copying the source aside first and then into place.
TEST(MemoryRoutines, MoveBetweenOverlappingRangesInBothDirections) {
  constexpr std::ptrdiff_t Shifts[] = {-17, -9, -8, -5, -4, -3, -1, 0, 1, 2, 4, 7, 8, 13, 17};
  constexpr std::size_t Start = 20;
  for (std::ptrdiff_t shift : Shifts) {
    for (std::size_t size : Sizes) {
      if (Start + shift + size > Room || Start + size > Room)
        continue;
      Block block = pattern();
      const Block before = block;
      unsigned char* destination = block.data() + Start + shift;
      EXPECT_EQ(moveBytes(destination, block.data() + Start, size), destination);
      Block expected = before;
      for (std::size_t i = 0; i < size; ++i)
        expected[Start + shift + i] = before[Start + i];
      EXPECT_EQ(block, expected) << "shift " << shift << " size " << size;
    }
  }
}

TEST(MemoryRoutines, FindGivesTheFirstMatchWithinTheCount) {
  const unsigned char text[] = {'a', 'b', 'c', 'b', 0, 'x'};
  struct Case {
    int value;
    std::size_t count;
    std::ptrdiff_t position;  // -1: not found
  } cases[] = {
      {'b', 6, 1},  {'x', 6, 5},         {'x', 5, -1}, {0, 6, 4},    {'a', 1, 0},
      {'b', 1, -1}, {0x100 + 'c', 6, 2}, {'z', 6, -1}, {'a', 0, -1},
  };
  for (const Case& c : cases) {
    const void* found = findByte(text, c.value, c.count);
    const std::ptrdiff_t position =
        found == nullptr ? -1 : static_cast<const unsigned char*>(found) - text;
    EXPECT_EQ(position, c.position) << "value " << c.value << " count " << c.count;
  }
}

// A block scanned a word at a time: the match at every position after every alignment, among
// bytes that differ from the value in the top bit or the lowest bit alone, the neighbours that a
// test of a whole word could mistake for it.
TEST(MemoryRoutines, FindGivesTheFirstMatchAtAnyAlignmentAndPosition) {
  constexpr int Values[] = {0, 'a', 0x80, 0xFF};
  constexpr std::size_t Length = 40;
  for (int value : Values) {
    for (std::size_t offset = 0; offset < Offsets; ++offset) {
      for (std::size_t position = 0; position < Length; ++position) {
        Block block;
        for (std::size_t i = 0; i < Room; ++i)
          block[i] = static_cast<unsigned char>(value ^ (i % 2 == 0 ? 0x80 : 0x01));
        const unsigned char* start = block.data() + offset;
        block[offset + position] = static_cast<unsigned char>(value);
        block[offset + position + 1] = static_cast<unsigned char>(value);
        EXPECT_EQ(findByte(start, value, Length), start + position)
            << "value " << value << " offset " << offset << " position " << position;
        EXPECT_EQ(findByte(start, value, position), nullptr)
            << "value " << value << " offset " << offset << " count " << position;
      }
    }
  }
}

}  // namespace
