#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// UTF-8 text as UTF-16 little-endian bytes; each ill-formed UTF-8 sequence
// becomes U+FFFD.
[[nodiscard]] std::vector<std::uint8_t> EncodeUtf16Le(std::string_view utf8);

// UTF-16 little-endian bytes as UTF-8 text; nullopt for an odd byte count or
// an unpaired surrogate.
[[nodiscard]] std::optional<std::string> DecodeUtf16Le(std::span<const std::uint8_t> bytes);

} // namespace engine
