// Counted strings: one count byte followed by up to 255 single-byte characters. Positions are
// 1-based, as in every algorithm that uses them. A variable always has room for 255
// characters; an operation that stores into one with a smaller declared capacity takes that
// capacity as an argument and keeps every write inside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr int MaxTextLength = 255;

struct CountedString {
  std::uint8_t count = 0;
  char chars[MaxTextLength];

  // The character at a 1-based position.
  char& at(int position) { return chars[position - 1]; }
  char at(int position) const { return chars[position - 1]; }
  std::string_view view() const { return {chars, count}; }
};

// A counted string holding a literal text (cut to 255 characters).
constexpr CountedString countedText(std::string_view text) {
  CountedString result{};
  result.count =
      static_cast<std::uint8_t>(text.size() < MaxTextLength ? text.size() : MaxTextLength);
  for (int i = 0; i < result.count; ++i)
    result.chars[i] = text[i];
  return result;
}

// TAB and space: the blanks that may stand before a number, and that separate the words of a
// command line.
constexpr bool isBlank(char ch) {
  return ch == '\t' || ch == ' ';
}

// A literal text that occupies only the room it needs: the count and its characters, where a
// CountedString takes all 256 bytes wherever it is stored. For constants of the image, made by
// countedLiteral; text() gives the CountedString that holds it.
template <std::size_t Length>
struct CountedLiteral {
  static_assert(Length <= MaxTextLength, "a counted text holds at most 255 characters");
  std::uint8_t count;
  char chars[Length];

  std::string_view view() const { return {chars, count}; }
  CountedString text() const {
    CountedString result;
    result.count = count;
    for (std::size_t i = 0; i < Length; ++i)
      result.chars[i] = chars[i];
    return result;
  }
};

template <std::size_t Size>
consteval CountedLiteral<Size - 1> countedLiteral(const char (&text)[Size]) {
  CountedLiteral<Size - 1> literal{};
  literal.count = Size - 1;
  for (std::size_t i = 0; i + 1 < Size; ++i)
    literal.chars[i] = text[i];
  return literal;
}

// The operations below keep to these rules: positions are 1-based; an operation that stores
// into a text takes the target's capacity (taken as 0 to 255) and never writes past it; an
// operation that only reads or shortens needs none.

// Copies `source` into `target`, keeping at most `capacity` characters from the front.
void assignCapped(CountedString& target, int capacity, const CountedString& source);

// Sets the count to `count`, taken within 0 to `capacity`. Lengthening exposes whatever the
// characters held before; callers use it to shorten. Inline: the conversions call it per digit.
inline void setCount(CountedString& text, int capacity, int count) {
  const int limit = capacity < 0 ? 0 : capacity > MaxTextLength ? MaxTextLength : capacity;
  text.count = static_cast<std::uint8_t>(count < 0 ? 0 : count > limit ? limit : count);
}

// Removes `count` characters from `position`, fewer when the text ends first. Nothing happens
// when `position` lies outside the text or `count` is not positive.
void eraseRange(CountedString& text, int position, int count);

// Inserts before `position` (below 1 is taken as 1, past the end as count + 1). Characters
// pushed past the capacity are dropped from the end, the inserted ones included.
void insertTextAt(CountedString& target, int capacity, int position, const CountedString& text);
void insertCharAt(CountedString& target, int capacity, int position, char ch);

// Appends `text`, keeping at most `capacity` characters.
void appendText(CountedString& target, int capacity, const CountedString& text);

// The position of the first `ch`, 0 when there is none.
int findChar(const CountedString& text, char ch);

// A text of `count` blanks; the count is held in one byte, so it is taken within 0 to 255.
CountedString spacesOf(int count);

// `count` characters from `position` (below 1 is taken as 1), fewer when the text ends first;
// empty when `position` lies past the end or `count` is not positive.
CountedString sliceText(const CountedString& text, int position, int count);
