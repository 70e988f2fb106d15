#pragma once

#include "engine/core/Subsystem.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class World;

// Measures text with FreeType and the game's font, also without a window.
class TextMetrics final : public Subsystem {
public:
    explicit TextMetrics(World& world);
    ~TextMetrics() override;

    // Advance width of a UTF-8 line at a pixel size (kerning included).
    [[nodiscard]] float LineWidth(std::string_view utf8, int pixelSize, bool bold);
    // Height of one line (ascender - descender) at a pixel size.
    [[nodiscard]] float LineHeight(int pixelSize, bool bold);
    // The font file of the weight (the bold one sits beside the regular one).
    [[nodiscard]] static std::string FontFile(bool bold);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
