#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
[[nodiscard]] std::string Base64Encode(std::span<const std::uint8_t> bytes);

// The bytes of a canonical Base64 text; nullopt for any other character,
// a length that is not a multiple of four, misplaced padding or stray bits.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

} // namespace engine
