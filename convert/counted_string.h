// Counted strings: one count byte followed by up to 255 single-byte characters. Positions are
// 1-based, as in every algorithm that uses them. A variable always has room for 255
// characters; an operation that stores into one with a smaller declared capacity takes that
// capacity as an argument and keeps every write inside it.
#pragma once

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
  result.count = static_cast<std::uint8_t>(text.size() < MaxTextLength ? text.size() : MaxTextLength);
  for (int i = 0; i < result.count; ++i) result.chars[i] = text[i];
  return result;
}
