// The counted-string operations: their position rules at the edges, and that an operation
// that stores never writes past the capacity it is given.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "convert/counted_string.h"

namespace {

// Goes through view(), so a result holds the counted characters alone and never the fence behind
// them. The lambdas below return it for comparison with a plain string.
std::string str(const CountedString& text) {
  return std::string(text.view());
}

// A text whose characters beyond its count are '#', so stray writes show.
CountedString fenced(std::string_view content) {
  // The fill covers the whole array before the content goes over its front. The content must fit
  // in chars and its size in the one-byte count, since nothing here checks either; the longest
  // used is Long.
  CountedString text;
  std::memset(text.chars, '#', sizeof text.chars);
  text.count = static_cast<std::uint8_t>(content.size());
  std::memcpy(text.chars, content.data(), content.size());
  return text;
}

// `from` is an index from 0, while the operations' positions count from 1. Passing a capacity
// therefore starts at the first character beyond it: 4 means chars[4], the fifth. The caller's
// text must have held '#' from there on beforehand.
bool fenceIntact(const CountedString& text, int from) {
  for (int i = from; i < MaxTextLength; ++i)
    if (text.chars[i] != '#')
      return false;
  return true;
}

// `apply` is a plain function pointer, so its lambdas can't capture: each builds its own text and
// may name only objects such as Long that need no capture. Where the count matters too, the lambda
// puts it in front of the characters, as in "254xxxx".
struct Case {
  const char* what;
  std::string (*apply)();
  std::string expected;
};

// EXPECT_EQ doesn't stop the loop, so one run reports every failing case, each under its `what`.
void expectAll(const Case* cases, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    EXPECT_EQ(cases[i].apply(), cases[i].expected) << cases[i].what;
}

// The longest text a CountedString holds, 255 characters, for the cases at the limit of the count.
const std::string Long(MaxTextLength, 'x');

// Positions count from 1. A position outside the text, or a count of 0 or less, leaves the text
// unchanged, while a count that reaches past the end is cut: from 4 with count 100, "abcdef" keeps
// "abc".
TEST(CountedString, EraseRange) {
  const Case cases[] = {
      {"middle",
       [] {
         auto t = fenced("abcdef");
         eraseRange(t, 2, 3);
         return str(t);
       },
       "aef"},
      {"first",
       [] {
         auto t = fenced("abcdef");
         eraseRange(t, 1, 1);
         return str(t);
       },
       "bcdef"},
      {"last",
       [] {
         auto t = fenced("abcdef");
         eraseRange(t, 6, 1);
         return str(t);
       },
       "abcde"},
      {"count cut at the end",
       [] {
         auto t = fenced("abcdef");
         eraseRange(t, 4, 100);
         return str(t);
       },
       "abc"},
      {"position past the end",
       [] {
         auto t = fenced("abcdef");
         eraseRange(t, 7, 1);
         return str(t);
       },
       "abcdef"},
      {"position 0",
       [] {
         auto t = fenced("abcdef");
         eraseRange(t, 0, 2);
         return str(t);
       },
       "abcdef"},
      {"count 0",
       [] {
         auto t = fenced("abcdef");
         eraseRange(t, 2, 0);
         return str(t);
       },
       "abcdef"},
      {"negative count",
       [] {
         auto t = fenced("abcdef");
         eraseRange(t, 2, -1);
         return str(t);
       },
       "abcdef"},
      {"whole text of 255",
       [] {
         auto t = fenced(Long);
         eraseRange(t, 1, 255);
         return str(t);
       },
       ""},
      {"last of 255",
       [] {
         auto t = fenced(Long + "");
         // Marks the last character so that the result tells which one went. After the erase 254
         // remain, and substr(250) shows the last four: "xxxx", with no 'y'.
         t.at(255) = 'y';
         eraseRange(t, 255, 9);
         return std::to_string(t.count) + str(t).substr(250);
       },
       "254xxxx"},
  };
  expectAll(cases, std::size(cases));
}

// Unlike eraseRange, a position outside the text is moved to the nearest end: -7 inserts at the
// front and 99 appends.
TEST(CountedString, InsertCharAt) {
  const Case cases[] = {
      {"middle",
       [] {
         auto t = fenced("abc");
         insertCharAt(t, 255, 2, '.');
         return str(t);
       },
       "a.bc"},
      {"below 1 is the front",
       [] {
         auto t = fenced("abc");
         insertCharAt(t, 255, -7, '.');
         return str(t);
       },
       ".abc"},
      {"count + 1 appends",
       [] {
         auto t = fenced("abc");
         insertCharAt(t, 255, 4, '.');
         return str(t);
       },
       "abc."},
      {"past the end appends",
       [] {
         auto t = fenced("abc");
         insertCharAt(t, 255, 99, '.');
         return str(t);
       },
       "abc."},
      {"into an empty text",
       [] {
         auto t = fenced("");
         insertCharAt(t, 255, 1, '.');
         return str(t);
       },
       "."},
      {"a full text drops its last character",
       [] {
         auto t = fenced("abc");
         // Capacity 3 is already used up, so ".abc" is cut to ".ab".
         insertCharAt(t, 3, 1, '.');
         return str(t);
       },
       ".ab"},
      {"appending to a full text drops the character",
       [] {
         auto t = fenced("abc");
         // Position 4 lies beyond capacity 3, so nothing is left of the insertion.
         insertCharAt(t, 3, 4, '.');
         return str(t);
       },
       "abc"},
  };
  expectAll(cases, std::size(cases));
}

TEST(CountedString, InsertTextAt) {
  const Case cases[] = {
      {"middle",
       [] {
         auto t = fenced("abc");
         insertTextAt(t, 255, 2, countedText("XY"));
         return str(t);
       },
       "aXYbc"},
      {"front",
       [] {
         auto t = fenced("abc");
         insertTextAt(t, 255, 0, countedText("XY"));
         return str(t);
       },
       "XYabc"},
      {"past the end",
       [] {
         auto t = fenced("abc");
         insertTextAt(t, 255, 9, countedText("XY"));
         return str(t);
       },
       "abcXY"},
      {"empty insert",
       [] {
         auto t = fenced("abc");
         insertTextAt(t, 255, 2, countedText(""));
         return str(t);
       },
       "abc"},
      // Capacity 6: "abc" + "WXYZ" is 7, so the target's own tail goes first ...
      {"the target's tail is dropped",
       [] {
         auto t = fenced("abc");
         // The 'a' before the position and the four inserted characters take 5 of the 6 places,
         // which leaves room for only 'b' of the tail "bc".
         insertTextAt(t, 6, 2, countedText("WXYZ"));
         return str(t);
       },
       "aWXYZb"},
      // ... and once no tail is left, the end of the inserted text.
      {"the inserted text's end is dropped",
       [] {
         auto t = fenced("abc");
         // "ab" stays in front, so 3 of the 5 places are left: "WXY" fills them, and both 'Z' and
         // the tail "c" are lost.
         insertTextAt(t, 5, 3, countedText("WXYZ"));
         return str(t);
       },
       "abWXY"},
      {"a text into itself",
       [] {
         auto t = fenced("abc");
         // Source and target are the same object. The result is 'a', the whole old "abc", then the
         // tail "bc", so the inserted characters must be those from before the tail moved.
         insertTextAt(t, 255, 2, t);
         return str(t);
       },
       "aabcbc"},
      {"into a text of 255",
       [] {
         auto t = fenced(Long);
         insertTextAt(t, 255, 1, countedText("AB"));
         // The count stays 255 as two of the old characters drop off the end. The first three are
         // "ABx" and substr(253) gives the last two, "xx".
         return std::to_string(t.count) + str(t).substr(0, 3) + str(t).substr(253);
       },
       "255ABxxx"},
  };
  expectAll(cases, std::size(cases));
}

TEST(CountedString, AppendAssignAndSetCount) {
  const Case cases[] = {
      {"append",
       [] {
         auto t = fenced("ab");
         appendText(t, 255, countedText("cd"));
         return str(t);
       },
       "abcd"},
      {"append up to the capacity",
       [] {
         auto t = fenced("ab");
         appendText(t, 3, countedText("cd"));
         return str(t);
       },
       "abc"},
      {"append to a full text",
       [] {
         auto t = fenced("abc");
         appendText(t, 3, countedText("d"));
         return str(t);
       },
       "abc"},
      {"append keeps at most 255",
       [] {
         auto t = fenced(Long.substr(1));
         // The text starts with 254 characters, so only 'y' fits, although the capacity passed is
         // 300: the limit of 255 holds over a larger capacity.
         appendText(t, 300, countedText("yz"));
         return std::to_string(t.count) + str(t).substr(253);
       },
       "255xy"},
      {"assign",
       [] {
         auto t = fenced("zzzz");
         assignCapped(t, 255, countedText("ab"));
         return str(t);
       },
       "ab"},
      {"assign keeps the front",
       [] {
         auto t = fenced("");
         assignCapped(t, 3, countedText("abcdef"));
         return str(t);
       },
       "abc"},
      {"assign with capacity 0",
       [] {
         auto t = fenced("zz");
         assignCapped(t, 0, countedText("abc"));
         return str(t);
       },
       ""},
      {"assign to itself",
       [] {
         auto t = fenced("abcdef");
         // Source and target are one object here too, so cutting the target must not spoil what is
         // still to be read.
         assignCapped(t, 4, t);
         return str(t);
       },
       "abcd"},
      {"set count shortens",
       [] {
         auto t = fenced("abcdef");
         setCount(t, 255, 2);
         return str(t);
       },
       "ab"},
      {"set count below 0",
       [] {
         auto t = fenced("abcdef");
         setCount(t, 255, -1);
         return str(t);
       },
       ""},
      {"set count above 255",
       [] {
         auto t = fenced(Long);
         // 300 must be limited before it is stored in the one-byte count, where it would otherwise
         // wrap to 44.
         setCount(t, 255, 300);
         return std::to_string(t.count);
       },
       "255"},
      {"set count above the capacity",
       [] {
         auto t = fenced("abcdef");
         // The capacity limits the count even where the text already holds as many characters as
         // asked for.
         setCount(t, 4, 6);
         return str(t);
       },
       "abcd"},
  };
  expectAll(cases, std::size(cases));
}

// findChar gives a position from 1, so 0 can mean "not found". sliceText takes a start of 0 as 1
// without shortening the count, giving "ab" for count 2, where eraseRange would do nothing.
TEST(CountedString, FindSpacesAndSlice) {
  const Case cases[] = {
      {"find the first", [] { return std::to_string(findChar(fenced("a.b.c"), '.')); }, "2"},
      {"find at the end", [] { return std::to_string(findChar(fenced("abc."), '.')); }, "4"},
      {"find none", [] { return std::to_string(findChar(fenced("abc"), '.')); }, "0"},
      // A character beyond the count is not part of the text.
      {"find stops at the count",
       [] {
         auto t = fenced("abc.");
         // Only the count changes: the '.' is still in chars[3], where a search that ignored the
         // count would find it.
         t.count = 3;
         return std::to_string(findChar(t, '.'));
       },
       "0"},
      {"find in an empty text", [] { return std::to_string(findChar(fenced(""), '#')); }, "0"},
      {"spaces", [] { return str(spacesOf(3)); }, "   "},
      {"no spaces", [] { return str(spacesOf(0)); }, ""},
      {"negative spaces", [] { return str(spacesOf(-4)); }, ""},
      {"spaces above 255", [] { return std::to_string(spacesOf(300).count); }, "255"},
      {"slice", [] { return str(sliceText(fenced("abcdef"), 2, 3)); }, "bcd"},
      {"slice past the end", [] { return str(sliceText(fenced("abcdef"), 5, 10)); }, "ef"},
      {"slice the last", [] { return str(sliceText(fenced("abcdef"), 6, 1)); }, "f"},
      {"slice beyond the text", [] { return str(sliceText(fenced("abcdef"), 7, 1)); }, ""},
      {"slice from 0", [] { return str(sliceText(fenced("abcdef"), 0, 2)); }, "ab"},
      {"slice of count 0", [] { return str(sliceText(fenced("abcdef"), 2, 0)); }, ""},
      {"slice of negative count", [] { return str(sliceText(fenced("abcdef"), 2, -3)); }, ""},
  };
  expectAll(cases, std::size(cases));
}

// Each storing operation, pushed past a capacity of 4, leaves the characters beyond it alone.
TEST(CountedString, StoresStayWithinTheCapacity) {
  // Ten characters, more than the capacity of 4 can take from any start, so each operation given
  // this source has to cut it.
  const CountedString source = countedText("0123456789");
  CountedString t = fenced("ab");
  assignCapped(t, 4, source);
  EXPECT_EQ(str(t), "0123");
  EXPECT_TRUE(fenceIntact(t, 4)) << "assignCapped";

  t = fenced("ab");
  appendText(t, 4, source);
  EXPECT_EQ(str(t), "ab01");
  EXPECT_TRUE(fenceIntact(t, 4)) << "appendText";

  t = fenced("abcd");
  // The inserted text alone fills all four places, so the whole old text is pushed out as tail and
  // the source itself is cut.
  insertTextAt(t, 4, 1, source);
  EXPECT_EQ(str(t), "0123");
  EXPECT_TRUE(fenceIntact(t, 4)) << "insertTextAt";

  t = fenced("abcd");
  insertCharAt(t, 4, 2, '.');
  EXPECT_EQ(str(t), "a.bc");
  EXPECT_TRUE(fenceIntact(t, 4)) << "insertCharAt";

  t = fenced("ab");
  // Raises the count from 2 toward 9. Only the count and the fence are checked, not what the two
  // characters gained contain.
  setCount(t, 4, 9);
  EXPECT_EQ(t.count, 4);
  EXPECT_TRUE(fenceIntact(t, 4)) << "setCount";
}

}  // namespace
