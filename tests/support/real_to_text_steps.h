// realToText laid out step by step on a work text from the digits of the system's realDigits
// (real_to_text_steps.cpp): the model of the layout that the system's realToText is compared
// with.
#pragma once

#include <cstdint>

#include "convert/convert.h"

namespace test_kit {

void realToTextStepByStep(Real80 value, std::int32_t width, std::int32_t decimals, RealKind kind,
                          CountedString& result, std::int32_t capacity);

}  // namespace test_kit
