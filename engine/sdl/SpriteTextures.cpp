#include "engine/sdl/SpriteTextures.h"

#include "engine/core/Log.h"
#include "engine/sdl/SpriteRaster.h"
#include "engine/ui/SpriteCatalog.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

namespace engine::sdl {

namespace {

// Larger than any screen we draw on; bigger drawings are stretched.
constexpr int MAX_RASTER = 4096;
// New sizes of sprites already drawn, per frame; the rest borrow a near size.
constexpr int RASTER_BUDGET = 4;
// About five seconds at the usual frame rate.
constexpr std::uint64_t KEEP_FRAMES = 300;
// Because sweeps are spaced out, an unused size goes 301 to 360 frames after its last use.
constexpr std::uint64_t SWEEP_EVERY = 60;

} // namespace

SDL_Texture* SpriteTextures::Use(Entry& entry, std::uint64_t frame)
{
    entry.lastUsed = frame;
    return entry.texture.get();
}

SDL_Texture* SpriteTextures::Get(SpriteCatalog& catalog, std::string_view sprite, Vec2 pixels)
{
    const Vec2 nativeSize = catalog.NativeSize(sprite);
    const std::string path = catalog.PathOf(sprite);
    if (!(nativeSize.x > 0.0f && nativeSize.y > 0.0f) || failed.contains(path)) {
        return nullptr;
    }
    const float longest = std::max(pixels.x, pixels.y);
    const int longSide = longest >= static_cast<float>(MAX_RASTER)
                             ? MAX_RASTER
                             : std::clamp(static_cast<int>(std::lround(std::isfinite(longest) ? longest : 1.0f)), 1,
                                          MAX_RASTER);
    Sizes& sizes = textures[path];
    if (const auto it = sizes.find(longSide); it != sizes.end()) {
        return Use(it->second, frame);
    }
    if (sizes.empty() || rasterisedThisFrame < RASTER_BUDGET) {
        ++rasterisedThisFrame;
        return Rasterise(catalog, sprite, path, nativeSize, longSide);
    }
    // Over budget: the nearest size drawn so far, the larger one on a tie.
    auto nearest = sizes.lower_bound(longSide);
    if (nearest == sizes.end() || (nearest != sizes.begin() && longSide - std::prev(nearest)->first <
                                                                     nearest->first - longSide)) {
        nearest = nearest == sizes.begin() ? nearest : std::prev(nearest);
    }
    return Use(nearest->second, frame);
}

void SpriteTextures::EndFrame()
{
    ++frame;
    rasterisedThisFrame = 0;
    if (frame % SWEEP_EVERY != 0) {
        return;
    }
    for (auto& [path, sizes] : textures) {
        std::erase_if(sizes, [this](const auto& item) { return frame - item.second.lastUsed > KEEP_FRAMES; });
    }
    std::erase_if(textures, [](const auto& item) { return item.second.empty(); });
    std::erase_if(pictures, [this](const auto& item) { return !textures.contains(item.first); });
}

std::size_t SpriteTextures::CachedCount() const
{
    std::size_t count = 0;
    for (const auto& [path, sizes] : textures) {
        count += sizes.size();
    }
    return count;
}

SurfaceHandle SpriteTextures::FromSvg(const std::string& path, Vec2 nativeSize, int longSide)
{
    auto file = files.find(path);
    if (file == files.end()) {
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            bytes.clear();
        }
        file = files.emplace(path, std::move(bytes)).first;
    }
    return RasteriseSvg(file->second, RasterSizeOf(nativeSize, longSide));
}

SurfaceHandle SpriteTextures::FromPrepared(SpriteCatalog& catalog, std::string_view sprite, const std::string& path,
                                           Vec2 nativeSize, int longSide)
{
    // The smallest picture at least as large, else the largest: shrinking
    // keeps detail that growing would have to invent.
    const std::vector<int>& sides = catalog.PreparedSizes(sprite);
    const auto larger = std::lower_bound(sides.begin(), sides.end(), longSide);
    const int side = larger != sides.end() ? *larger : sides.back();
    auto& read = pictures[path];
    auto it = read.find(side);
    if (it == read.end()) {
        SurfaceHandle picture = LoadPicture(catalog.SpriteDirectory() + "/" + PreparedSpriteFile(sprite, side));
        if (!picture) {
            return nullptr;
        }
        it = read.emplace(side, std::move(picture)).first;
    }
    // The picture made for this very size is what the SVG loader drew for it
    // (which may fall a few pixels short of the shape asked for).
    if (side == longSide) {
        SurfaceHandle exact = std::move(it->second); // the texture made of it is all that is needed
        read.erase(it);
        return exact;
    }
    return Resample(*it->second, RasterSizeOf(nativeSize, longSide));
}

SDL_Texture* SpriteTextures::Rasterise(SpriteCatalog& catalog, std::string_view sprite, const std::string& path,
                                       Vec2 nativeSize, int longSide)
{
    const SurfaceHandle surface = catalog.PreparedSizes(sprite).empty()
                                      ? FromSvg(path, nativeSize, longSide)
                                      : FromPrepared(catalog, sprite, path, nativeSize, longSide);
    TextureHandle texture;
    if (surface) {
        texture.reset(SDL_CreateTextureFromSurface(&renderer, surface.get()));
    }
    if (!texture) {
        LogLine("Sprite " + std::string(sprite) + " (" + path + ") cannot be drawn: " + SDL_GetError());
        failed.insert(path);
        files.erase(path);
        pictures.erase(path);
        textures.erase(path);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    Entry& entry = textures[path][longSide];
    entry.texture = std::move(texture);
    return Use(entry, frame);
}

} // namespace engine::sdl
