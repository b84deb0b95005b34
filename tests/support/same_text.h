// Text comparison for the test programs, some of which link no C library (and so have no
// strcmp).
#pragma once

namespace test_kit {

enum class LetterCase { Matters, Ignored };

// Whether two NUL-ended texts are the same; with LetterCase::Ignored a capital letter and its
// small one count as the same (Windows file names).
inline bool sameText(const char* a, const char* b, LetterCase letterCase = LetterCase::Matters) {
  const auto fold = [letterCase](char ch) {
    return letterCase == LetterCase::Ignored && ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + 32)
                                                                       : ch;
  };
  for (; fold(*a) == fold(*b); ++a, ++b)
    if (*a == '\0')
      return true;
  return false;
}

}  // namespace test_kit
