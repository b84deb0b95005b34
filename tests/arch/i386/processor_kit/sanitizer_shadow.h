// Where AddressSanitizer keeps its shadow memory on i386: between 512 MiB and 1 GiB, clear of the
// 2 GiB line (test_kit::TwoGiBLineTaken).
#pragma once

namespace test_kit {

inline constexpr const char* SanitizerShadowAtTwoGiB = nullptr;

}  // namespace test_kit
