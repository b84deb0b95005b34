// The editing operations on counted strings that the tests' models build their texts with, one
// step of an algorithm each. Positions are 1-based. A variable may be declared with a capacity
// below 255: an operation that stores into a text takes the target's capacity (taken as 0 to
// 255) and never writes past it; one that only reads or shortens needs none.
#pragma once

#include "convert/counted_string.h"

namespace test_kit {

// Copies `source` into `target`, keeping at most `capacity` characters from the front.
void assignCapped(CountedString& target, int capacity, const CountedString& source);

// Sets the count to `count`, taken within 0 to `capacity`. Lengthening exposes whatever the
// characters held before; callers use it to shorten.
void setCount(CountedString& text, int capacity, int count);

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

}  // namespace test_kit
