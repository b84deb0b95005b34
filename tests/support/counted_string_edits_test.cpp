// The counted-string editing operations: their position rules at the edges, and that an
// operation that stores never writes past the capacity it is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/counted_string_edits.h"
#include "support/counted_texts.h"

namespace {

using test_kit::appendText;
using test_kit::assignCapped;
using test_kit::eraseRange;
using test_kit::findChar;
using test_kit::insertCharAt;
using test_kit::insertTextAt;
using test_kit::setCount;
using test_kit::sliceText;
using test_kit::spacesOf;

const std::string Long(MaxTextLength, 'x');

std::string str(const CountedString& text) {
  return std::string(text.view());
}

// A text whose characters beyond its count are the fence, so stray writes show.
constexpr char Fence = '#';

CountedString fenced(std::string_view content) {
  return test_kit::countedWithTail(content, Fence);
}

// True when nothing at or past position `from` (0-based) was written.
bool fenceIntact(const CountedString& text, std::size_t from) {
  for (std::size_t i = from; i < MaxTextLength; ++i)
    if (text.chars[i] != Fence)
      return false;
  return true;
}

// One edit of a text: the operation's position and count (or capacity), and what it leaves.
struct Edit {
  std::string target;
  int capacity;
  int position;
  int count;  // eraseRange's count; unused by the insertions
  std::string text;
  std::string expected;
};

TEST(CountedString, EraseRange) {
  const Edit cases[] = {
      {"abcdef", 255, 2, 3, "", "aef"},    {"abcdef", 255, 1, 1, "", "bcdef"},
      {"abcdef", 255, 6, 1, "", "abcde"},  {"abcdef", 255, 4, 100, "", "abc"},  // count cut
      {"abcdef", 255, 7, 1, "", "abcdef"},  // position past the end
      {"abcdef", 255, 0, 2, "", "abcdef"},  // position 0
      {"abcdef", 255, 2, 0, "", "abcdef"}, {"abcdef", 255, 2, -1, "", "abcdef"},
      {Long, 255, 1, 255, "", ""},         {Long, 255, 255, 9, "", Long.substr(1)},
  };
  for (const Edit& c : cases) {
    CountedString t = fenced(c.target);
    eraseRange(t, c.position, c.count);
    EXPECT_EQ(str(t), c.expected) << c.target.size() << " " << c.position << " " << c.count;
  }
}

TEST(CountedString, InsertCharAt) {
  const Edit cases[] = {
      {"abc", 255, 2, 0, ".", "a.bc"},
      {"abc", 255, -7, 0, ".", ".abc"},  // below 1: the front
      {"abc", 255, 4, 0, ".", "abc."},
      {"abc", 255, 99, 0, ".", "abc."},  // past the end: appends
      {"", 255, 1, 0, ".", "."},
      {"abc", 3, 1, 0, ".", ".ab"},  // a full text drops its last character
      {"abc", 3, 4, 0, ".", "abc"},  // appending to a full text drops the character
  };
  for (const Edit& c : cases) {
    CountedString t = fenced(c.target);
    insertCharAt(t, c.capacity, c.position, c.text[0]);
    EXPECT_EQ(str(t), c.expected) << c.target << " at " << c.position;
    EXPECT_TRUE(fenceIntact(t, std::max<std::size_t>(c.target.size(), c.capacity)));
  }
}

TEST(CountedString, InsertTextAt) {
  const Edit cases[] = {
      {"abc", 255, 2, 0, "XY", "aXYbc"},
      {"abc", 255, 0, 0, "XY", "XYabc"},
      {"abc", 255, 9, 0, "XY", "abcXY"},
      {"abc", 255, 2, 0, "", "abc"},
      // Capacity 6: "abc" and "WXYZ" make 7, so the target's own tail goes first ...
      {"abc", 6, 2, 0, "WXYZ", "aWXYZb"},
      // ... and once no tail is left, the end of the inserted text.
      {"abc", 5, 3, 0, "WXYZ", "abWXY"},
      {"abcd", 4, 1, 0, "0123456789", "0123"},
  };
  for (const Edit& c : cases) {
    CountedString t = fenced(c.target);
    insertTextAt(t, c.capacity, c.position, countedText(c.text));
    EXPECT_EQ(str(t), c.expected) << c.target << " + " << c.text << " at " << c.position;
    EXPECT_TRUE(fenceIntact(t, std::max<std::size_t>(c.target.size(), c.capacity)));
  }
}

TEST(CountedString, InsertingATextIntoItself) {
  CountedString t = fenced("abc");
  insertTextAt(t, 255, 2, t);
  EXPECT_EQ(str(t), "aabcbc");
}

TEST(CountedString, AppendText) {
  const Edit cases[] = {
      {"ab", 255, 0, 0, "cd", "abcd"},
      {"ab", 3, 0, 0, "cd", "abc"},                             // up to the capacity
      {"abc", 3, 0, 0, "d", "abc"},                             // a full text
      {Long.substr(1), 300, 0, 0, "yz", Long.substr(1) + "y"},  // at most 255
  };
  for (const Edit& c : cases) {
    CountedString t = fenced(c.target);
    appendText(t, c.capacity, countedText(c.text));
    EXPECT_EQ(str(t), c.expected) << c.target << " + " << c.text;
    EXPECT_TRUE(fenceIntact(t, std::max<std::size_t>(c.target.size(), c.capacity)));
  }
}

TEST(CountedString, AssignCappedKeepsTheFront) {
  const Edit cases[] = {
      {"zzzz", 255, 0, 0, "ab", "ab"},
      {"", 3, 0, 0, "abcdef", "abc"},
      {"zz", 0, 0, 0, "abc", ""},
  };
  for (const Edit& c : cases) {
    CountedString t = fenced(c.target);
    assignCapped(t, c.capacity, countedText(c.text));
    EXPECT_EQ(str(t), c.expected) << c.text << " in " << c.capacity;
    EXPECT_TRUE(fenceIntact(t, std::max<std::size_t>(c.target.size(), c.capacity)));
  }
  CountedString self = fenced("abcdef");
  assignCapped(self, 4, self);
  EXPECT_EQ(str(self), "abcd");
}

TEST(CountedString, SetCountStaysWithinZeroAndTheCapacity) {
  const Edit cases[] = {
      {"abcdef", 255, 0, 2, "", "ab"},
      {"abcdef", 255, 0, -1, "", ""},
      {"abcdef", 4, 0, 6, "", "abcd"},
      {Long, 255, 0, 300, "", Long},
  };
  for (const Edit& c : cases) {
    CountedString t = fenced(c.target);
    setCount(t, c.capacity, c.count);
    EXPECT_EQ(str(t), c.expected) << c.count << " in " << c.capacity;
  }
}

TEST(CountedString, FindChar) {
  EXPECT_EQ(findChar(fenced("a.b.c"), '.'), 2);
  EXPECT_EQ(findChar(fenced("abc."), '.'), 4);
  EXPECT_EQ(findChar(fenced("abc"), '.'), 0);
  EXPECT_EQ(findChar(fenced(""), '#'), 0);
  CountedString t = fenced("abc.");
  t.count = 3;  // a character beyond the count is not part of the text
  EXPECT_EQ(findChar(t, '.'), 0);
}

TEST(CountedString, SpacesOf) {
  EXPECT_EQ(str(spacesOf(3)), "   ");
  EXPECT_EQ(str(spacesOf(0)), "");
  EXPECT_EQ(str(spacesOf(-4)), "");
  EXPECT_EQ(str(spacesOf(300)), std::string(255, ' '));
}

TEST(CountedString, SliceText) {
  const Edit cases[] = {
      {"abcdef", 0, 2, 3, "", "bcd"}, {"abcdef", 0, 5, 10, "", "ef"}, {"abcdef", 0, 6, 1, "", "f"},
      {"abcdef", 0, 7, 1, "", ""},    {"abcdef", 0, 0, 2, "", "ab"},  {"abcdef", 0, 2, 0, "", ""},
      {"abcdef", 0, 2, -3, "", ""},
  };
  for (const Edit& c : cases)
    EXPECT_EQ(str(sliceText(fenced(c.target), c.position, c.count)), c.expected)
        << c.position << " " << c.count;
}

}  // namespace
