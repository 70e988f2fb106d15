#pragma once

#include <string>
#include <string_view>

namespace engine {

// The SHA-256 digest of the bytes as 64 lowercase hexadecimal digits.
[[nodiscard]] std::string Sha256Hex(std::string_view bytes);

} // namespace engine
