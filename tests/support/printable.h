// Bytes as a message can show them.
#pragma once

#include <string>
#include <string_view>

namespace test_kit {

// Printable ASCII as it is; a backslash and every other byte as \xHH, so that no two texts
// look alike.
std::string printable(std::string_view bytes);

}  // namespace test_kit
