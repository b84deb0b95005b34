// Where AddressSanitizer keeps its shadow memory on a processor whose build has no sanitized
// preset (aarch64, riscv64): nowhere the tests meet it.
#pragma once

namespace test_kit {

inline constexpr const char* SanitizerShadowAtTwoGiB = nullptr;

}  // namespace test_kit
