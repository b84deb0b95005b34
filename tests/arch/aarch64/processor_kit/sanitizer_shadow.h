// Where AddressSanitizer keeps its shadow memory on aarch64: far above 4 GiB, clear of the 2 GiB
// line. The aarch64 build has no sanitized preset.
#pragma once

namespace test_kit {

inline constexpr const char* SanitizerShadowAtTwoGiB = nullptr;

}  // namespace test_kit
