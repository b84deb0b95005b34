// Counted strings: one count byte followed by up to 255 single-byte characters. Positions are
// 1-based, as in every algorithm that uses them. A variable always has room for 255
// characters.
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
