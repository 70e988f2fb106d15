#pragma once

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class World;

// A sprite rasterised at build time: its native size and the long sides, in
// pixels, of the pictures made of it (`name@<long side>.qoi` beside the index).
struct PreparedSprite {
    Vec2 native;
    std::vector<int> longSides; // ascending
};
using SpriteIndex = std::unordered_map<std::string, PreparedSprite>;

// The index file of a folder of prepared sprites.
inline constexpr const char* SPRITE_INDEX_FILE = "index.txt";

// The index of `folder`, read again when its file changes; nullptr for a
// folder of SVG files. A malformed line is left out with a log line.
[[nodiscard]] std::shared_ptr<const SpriteIndex> ReadSpriteIndex(const std::filesystem::path& folder);
// One index line: "name width height long-side...".
[[nodiscard]] std::optional<std::pair<std::string, PreparedSprite>> ParseSpriteIndexLine(std::string_view line);
[[nodiscard]] std::string FormatSpriteIndexLine(const std::string& name, const PreparedSprite& sprite);
// The file of a sprite's picture with that long side.
[[nodiscard]] std::string PreparedSpriteFile(std::string_view name, int longSide);
// Whether `folder` has the sprite: in its index, or as an SVG file.
[[nodiscard]] bool SpriteInFolder(const std::filesystem::path& folder, std::string_view name);
// The native size an SVG document declares, or nullopt with the reason.
[[nodiscard]] std::optional<Vec2> SvgNativeSize(std::string_view doc, std::string& reason);

// Native sizes of the sprites (from the prepared index, or from each SVG's
// width and height), so that layout is the same with and without a window.
class SpriteCatalog final : public Subsystem {
public:
    explicit SpriteCatalog(World& world);

    // Native size in virtual pixels; (0, 0) for an unknown sprite.
    [[nodiscard]] Vec2 NativeSize(std::string_view sprite);
    // The SVG file of a sprite (a folder of prepared sprites has none).
    [[nodiscard]] std::string PathOf(std::string_view sprite) const;
    // The long sides the sprite was rasterised at (ascending), none for SVG files.
    [[nodiscard]] const std::vector<int>& PreparedSizes(std::string_view sprite);
    [[nodiscard]] bool Exists(std::string_view sprite);
    // Read sprites from another folder (tests); forgets what was read.
    void SetSpriteDirectory(std::string directory);
    // The folder sprites are read from (default: sprites in the assets folder).
    [[nodiscard]] const std::string& SpriteDirectory() const { return spriteDirectory; }

private:
    const SpriteIndex* Index();

    std::string spriteDirectory;
    std::unordered_map<std::string, Vec2> sizes;
    std::shared_ptr<const SpriteIndex> index;
    bool indexRead = false;
};

} // namespace engine
