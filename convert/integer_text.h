// Signed integers as decimal text.
#pragma once

#include <cstdint>

#include "convert/counted_string.h"

// "-" for a negative value, then the digits without leading zeros: at most 11 characters.
CountedString integerToText(std::int32_t value);
