#pragma once

#include "engine/core/Math.h"
#include "engine/sdl/SdlHandles.h"

#include <string>
#include <vector>

namespace engine::sdl {

// The pixel size of a sprite drawn with `longSide` pixels on its longer
// side, its native shape kept.
struct RasterSize {
    int width = 1;
    int height = 1;
};
[[nodiscard]] RasterSize RasterSizeOf(Vec2 nativeSize, int longSide);

// An SVG document drawn at exactly that size (SDL_image's loader), or
// nullptr with SDL's error set.
[[nodiscard]] SurfaceHandle RasteriseSvg(const std::vector<char>& svg, RasterSize size);

// The picture scaled to exactly that size: shrunk, each pixel averages the
// area it covers (as a rasteriser's coverage does); grown, it blends the two
// nearest. On premultiplied colours, so transparent pixels darken no edge.
// RGBA32 out.
[[nodiscard]] SurfaceHandle Resample(SDL_Surface& picture, RasterSize size);

// Prepared pictures are QOI files: lossless, about as small as PNG for our
// flat art, and read ten times faster (SDL_image takes 0.3 ms for a 450 x 800
// background against 4.5 ms for its PNG), which is what the first frame waits
// for. Ours read them straight into the window's pixel format (ARGB8888); a
// damaged file reads as far as it goes. False or nullptr with SDL's error set.
[[nodiscard]] SurfaceHandle LoadPicture(const std::string& path);
[[nodiscard]] bool SaveQoi(SDL_Surface& picture, const std::string& path);

} // namespace engine::sdl
