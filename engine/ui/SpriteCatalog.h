#pragma once

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class World;

// Native sizes of the sprites in assets/sprites (read from each SVG's width
// and height), so that layout is the same with and without a window.
class SpriteCatalog final : public Subsystem {
public:
    explicit SpriteCatalog(World& world);

    // Native size in virtual pixels; (0, 0) for an unknown sprite.
    [[nodiscard]] Vec2 NativeSize(std::string_view sprite);
    // The SVG file of a sprite.
    [[nodiscard]] std::string PathOf(std::string_view sprite) const;
    [[nodiscard]] bool Exists(std::string_view sprite);
    // Read sprites from another folder (tests); forgets what was read.
    void SetSpriteDirectory(std::string directory);
    // The folder sprites are read from (default: assets/sprites).
    [[nodiscard]] const std::string& SpriteDirectory() const { return spriteDirectory; }

private:
    std::string spriteDirectory;
    std::unordered_map<std::string, Vec2> sizes;
};

} // namespace engine
