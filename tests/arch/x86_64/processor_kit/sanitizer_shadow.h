// Where AddressSanitizer keeps its shadow memory on x86-64: from 0x7FFF8000 to far above 4 GiB,
// across the 2 GiB line (test_kit::TwoGiBLineTaken).
#pragma once

namespace test_kit {

inline constexpr const char* SanitizerShadowAtTwoGiB =
    "AddressSanitizer's shadow memory lies at the 2 GiB line on x86-64";

}  // namespace test_kit
