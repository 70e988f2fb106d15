#pragma once

#include "engine/core/Math.h"
#include "engine/sdl/SdlHandles.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {
class SpriteCatalog;
}

namespace engine::sdl {

// Sprites as textures of the pixel size they are drawn at, so a copy needs
// no scaling (costly in SDL's software renderer, and sharp everywhere). A
// prepared sprite's picture of that size is taken as it is; another size is
// scaled from the nearest larger picture; a sprite folder of SVG files is
// rasterised. A sprite whose size keeps changing (a tween) gets only a few
// new sizes per frame and meanwhile borrows its nearest size; sizes unused
// for a few seconds are dropped.
class SpriteTextures final {
public:
    explicit SpriteTextures(SDL_Renderer& renderer) : renderer(renderer) {}

    // The texture of a sprite of the catalog for a drawing of `pixels`
    // (native shape kept), or nullptr when it cannot be drawn.
    [[nodiscard]] SDL_Texture* Get(SpriteCatalog& catalog, std::string_view sprite, Vec2 pixels);
    // Called once per drawn frame.
    void EndFrame();
    // Textures held now (for tests).
    [[nodiscard]] std::size_t CachedCount() const;

private:
    struct Entry {
        TextureHandle texture;
        std::uint64_t lastUsed = 0;
    };
    using Sizes = std::map<int, Entry>; // by the longer side in pixels

    SDL_Texture* Rasterise(SpriteCatalog& catalog, std::string_view sprite, const std::string& path, Vec2 nativeSize,
                           int longSide);
    SurfaceHandle FromPrepared(SpriteCatalog& catalog, std::string_view sprite, const std::string& path,
                               Vec2 nativeSize, int longSide);
    SurfaceHandle FromSvg(const std::string& path, Vec2 nativeSize, int longSide);
    static SDL_Texture* Use(Entry& entry, std::uint64_t frame);

    SDL_Renderer& renderer;
    std::unordered_map<std::string, std::vector<char>> files;
    // Prepared pictures read so far, by sprite path, then long side.
    std::unordered_map<std::string, std::map<int, SurfaceHandle>> pictures;
    std::unordered_map<std::string, Sizes> textures;
    std::unordered_set<std::string> failed;
    std::uint64_t frame = 0;
    int rasterisedThisFrame = 0;
};

} // namespace engine::sdl
