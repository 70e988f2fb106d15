/*
 * SVG files become textures sized for the drawing, cached by path and by longer side in pixels.
 * Get returns the exact size if it is held, rasterises a new one while the frame's budget lasts,
 * and otherwise lends the nearest size. File bytes are kept, so another size needs no disk read.
 * EndFrame must run once per frame, since it renews the budget and drops sizes long unused. The
 * cache owns the textures it returns.
 */
#include "engine/sdl/SpriteTextures.h"

#include "engine/core/Log.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>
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

SDL_Texture* SpriteTextures::Get(const std::string& path, Vec2 nativeSize, Vec2 pixels)
{
    // Rasterise divides by the native size, so it must be positive. A path that failed once is not
    // tried again.
    if (!(nativeSize.x > 0.0f && nativeSize.y > 0.0f) || failed.contains(path)) {
        return nullptr;
    }
    const float longest = std::max(pixels.x, pixels.y);
    // Large values are caught before the cast so rounding stays in range; NaN becomes 1 and 300.4
    // becomes 300.
    const int longSide = longest >= static_cast<float>(MAX_RASTER)
                             ? MAX_RASTER
                             : std::clamp(static_cast<int>(std::lround(std::isfinite(longest) ? longest : 1.0f)), 1,
                                          MAX_RASTER);
    Sizes& sizes = textures[path];
    if (const auto it = sizes.find(longSide); it != sizes.end()) {
        return Use(it->second, frame);
    }
    // A path with no sizes has nothing to lend, so it is rasterised even over budget. A failure
    // erases the map that sizes refers to, so sizes must not be used after Rasterise.
    if (sizes.empty() || rasterisedThisFrame < RASTER_BUDGET) {
        ++rasterisedThisFrame;
        return Rasterise(path, nativeSize, longSide);
    }
    // Over budget: the nearest size drawn so far, the larger one on a tie.
    auto nearest = sizes.lower_bound(longSide);
    // With 100 and 140 held, a request for 115 takes 100 (15 against 25 away), while 120 is a tie
    // and takes 140.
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
}

std::size_t SpriteTextures::CachedCount() const
{
    std::size_t count = 0;
    for (const auto& [path, sizes] : textures) {
        count += sizes.size();
    }
    return count;
}

SDL_Texture* SpriteTextures::Rasterise(const std::string& path, Vec2 nativeSize, int longSide)
{
    auto file = files.find(path);
    if (file == files.end()) {
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            bytes.clear();
        }
        // A file that did not open is stored as empty bytes, which yields no surface and ends in
        // the failure branch below.
        file = files.emplace(path, std::move(bytes)).first;
    }
    const bool wide = nativeSize.x >= nativeSize.y;
    const float ratio = wide ? nativeSize.y / nativeSize.x : nativeSize.x / nativeSize.y;
    // The native shape is kept: 200 by 100 at a long side of 300 gives 300 by 150.
    const int across = std::max(1, static_cast<int>(std::lround(static_cast<float>(longSide) * ratio)));
    const int width = wide ? longSide : across;
    const int height = wide ? across : longSide;

    SurfaceHandle surface;
    if (!file->second.empty() && file->second.size() <= static_cast<std::size_t>(INT_MAX)) {
        RWopsHandle source(SDL_RWFromConstMem(file->second.data(), static_cast<int>(file->second.size())));
        if (source) {
            surface.reset(IMG_LoadSizedSVG_RW(source.get(), width, height));
        }
    }
    TextureHandle texture;
    if (surface) {
        texture.reset(SDL_CreateTextureFromSurface(&renderer, surface.get()));
    }
    if (!texture) {
        LogLine("Sprite file " + path + " cannot be drawn: " + SDL_GetError());
        // One failed size drops every size of this path, including those that worked.
        failed.insert(path);
        files.erase(path);
        textures.erase(path);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    Entry& entry = textures[path][longSide];
    entry.texture = std::move(texture);
    return Use(entry, frame);
}

} // namespace engine::sdl
