/*
 * Makes pixel surfaces from sprite sources and stores them again: SVG text is drawn at a given
 * size, a picture is rescaled in floating point, and QOI files are decoded and encoded by hand.
 * RasterSizeOf gives callers the dimensions to pass to the SVG and rescaling steps. The QOI reader
 * and writer must agree on start values, slot formula and byte layout, or pixels decode wrongly.
 * The functions share no mutable state, and failures come back as nullptr or false.
 */
#include "engine/sdl/SpriteRaster.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

namespace engine::sdl {

namespace {

// Four bytes of magic, four each for width and height, then one for channels and one for colour
// space: 14.
constexpr std::size_t QOI_HEADER = 14;
constexpr std::size_t QOI_END = 8;
// Bounds the decoded surface: 8192 x 8192 pixels of 4 bytes are 256 MiB.
constexpr Uint32 QOI_MAX_SIDE = 8192;

// The source pixels one output pixel reads along an axis, and their weights.
struct Taps {
    std::vector<int> first;     // per output pixel
    std::vector<int> count;     // per output pixel
    std::vector<float> weights; // count[i] weights from first[i] on, flattened
};

// Works out one axis of a resize; both lengths must be at least 1. Shrinking 3 pixels to 2 gives a
// scale of 1.5: output 0 covers 0 to 1.5, so it reads pixels 0 and 1 with shares 1 and 0.5, which
// become 2/3 and 1/3.
Taps TapsFor(int from, int to)
{
    Taps taps;
    const float scale = static_cast<float>(from) / static_cast<float>(to);
    for (int i = 0; i < to; ++i) {
        const std::size_t start = taps.weights.size();
        int lo = 0;
        int hi = -1;
        if (scale > 1.0f) {
            // Shrinking: each source pixel by the share of the output pixel it covers.
            const float left = static_cast<float>(i) * scale;
            const float right = left + scale;
            lo = std::max(0, static_cast<int>(std::floor(left)));
            // The right edge is exclusive: an edge at 2.0 ends with pixel 1. The clamp catches
            // float rounding that would step past the last source pixel.
            hi = std::min(from - 1, static_cast<int>(std::ceil(right)) - 1);
            for (int j = lo; j <= hi; ++j) {
                const float covered = std::min(right, static_cast<float>(j + 1)) - std::max(left, static_cast<float>(j));
                // A share that rounding makes negative is still pushed as 0, because count must
                // match the number of weights stored.
                taps.weights.push_back(std::max(0.0f, covered));
            }
        } else {
            // Growing: between the two nearest source pixels.
            const float centre = (static_cast<float>(i) + 0.5f) * scale - 0.5f;
            // Pixel centres lie at halves, hence the 0.5 shifts. Growing 2 pixels to 4, output 1
            // has its centre at 0.25 and blends pixels 0 and 1 by 0.75 and 0.25; output 0 falls at
            // -0.25 and is clamped to pixel 0.
            lo = std::clamp(static_cast<int>(std::floor(centre)), 0, from - 1);
            hi = std::min(from - 1, lo + 1);
            const float t = std::clamp(centre - static_cast<float>(lo), 0.0f, 1.0f);
            taps.weights.push_back(hi == lo ? 1.0f : 1.0f - t);
            if (hi != lo) {
                taps.weights.push_back(t);
            }
        }
        float total = 0.0f;
        for (std::size_t k = start; k < taps.weights.size(); ++k) {
            total += taps.weights[k];
        }
        // Weights must sum to 1, or a flat colour would change brightness. If every share came out
        // 0, the pixels are averaged evenly instead of dividing by zero.
        for (std::size_t k = start; k < taps.weights.size(); ++k) {
            taps.weights[k] = total > 0.0f ? taps.weights[k] / total : 1.0f / static_cast<float>(hi - lo + 1);
        }
        taps.first.push_back(lo);
        taps.count.push_back(hi - lo + 1);
    }
    return taps;
}

} // namespace

// Both native sides must be above zero. A 100 x 50 sprite with a long side of 64 becomes 64 x 32;
// a very thin one keeps at least one pixel across.
RasterSize RasterSizeOf(Vec2 nativeSize, int longSide)
{
    const bool wide = nativeSize.x >= nativeSize.y;
    const float ratio = wide ? nativeSize.y / nativeSize.x : nativeSize.x / nativeSize.y;
    const int across = std::max(1, static_cast<int>(std::lround(static_cast<float>(longSide) * ratio)));
    return wide ? RasterSize{longSide, across} : RasterSize{across, longSide};
}

SurfaceHandle RasteriseSvg(const std::vector<char>& svg, RasterSize size)
{
    // The memory reader takes its length as an int, so a larger document is refused before the
    // cast.
    if (svg.empty() || svg.size() > static_cast<std::size_t>(INT_MAX)) {
        SDL_SetError("no SVG document");
        return nullptr;
    }
    // Reads the caller's bytes in place without a copy; svg outlives the reader because both uses
    // end in this call.
    RWopsHandle source(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())));
    if (!source) {
        return nullptr;
    }
    return SurfaceHandle(IMG_LoadSizedSVG_RW(source.get(), size.width, size.height));
}

// Scales in two passes, across and then down, so the tap counts of the axes add up per pixel
// instead of multiplying. It works on a converted copy and leaves the picture as it was.
SurfaceHandle Resample(SDL_Surface& picture, RasterSize size)
{
    // RGBA32 means the bytes lie in the order r, g, b, a on any machine, which the p[0] to p[3]
    // reads rely on.
    SurfaceHandle source(SDL_ConvertSurfaceFormat(&picture, SDL_PIXELFORMAT_RGBA32, 0));
    SurfaceHandle out(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!source || !out || source->w < 1 || source->h < 1) {
        return nullptr;
    }
    const int sw = source->w;
    const int sh = source->h;
    // Premultiplied, one float per channel.
    std::vector<float> pixels(static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh) * 4);
    for (int y = 0; y < sh; ++y) {
        // Rows are stepped by pitch, not by width, since a surface may pad its rows.
        const auto* row = static_cast<const Uint8*>(source->pixels) + static_cast<std::ptrdiff_t>(y) * source->pitch;
        for (int x = 0; x < sw; ++x) {
            const Uint8* p = row + x * 4;
            const float a = static_cast<float>(p[3]) / 255.0f;
            float* q = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(sw) + static_cast<std::size_t>(x)) * 4];
            // A red of 200 at alpha 128 is kept as about 100.4, so it counts in a blend only as
            // much as it is visible.
            q[0] = static_cast<float>(p[0]) * a;
            q[1] = static_cast<float>(p[1]) * a;
            q[2] = static_cast<float>(p[2]) * a;
            q[3] = static_cast<float>(p[3]);
        }
    }
    const Taps across = TapsFor(sw, size.width);
    const Taps down = TapsFor(sh, size.height);
    // Rows first: sh rows of size.width pixels.
    std::vector<float> rows(static_cast<std::size_t>(sh) * static_cast<std::size_t>(size.width) * 4, 0.0f);
    for (int y = 0; y < sh; ++y) {
        // Walks the flattened weights in step with x and starts again for each row, as all rows
        // share the same horizontal taps.
        std::size_t weight = 0;
        for (int x = 0; x < size.width; ++x) {
            float* q = &rows[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) + static_cast<std::size_t>(x)) * 4];
            for (int k = 0; k < across.count[static_cast<std::size_t>(x)]; ++k, ++weight) {
                const float w = across.weights[weight];
                const float* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(sw) +
                                          static_cast<std::size_t>(across.first[static_cast<std::size_t>(x)] + k)) * 4];
                for (int c = 0; c < 4; ++c) {
                    q[c] += w * p[c];
                }
            }
        }
    }
    // Here the position moves on only after a whole output row, because every pixel of that row
    // uses the same vertical taps.
    std::size_t weight = 0;
    for (int y = 0; y < size.height; ++y) {
        auto* row = static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch;
        const int first = down.first[static_cast<std::size_t>(y)];
        const int count = down.count[static_cast<std::size_t>(y)];
        for (int x = 0; x < size.width; ++x) {
            float sum[4] = {};
            for (int k = 0; k < count; ++k) {
                const float w = down.weights[weight + static_cast<std::size_t>(k)];
                const float* p = &rows[(static_cast<std::size_t>(first + k) * static_cast<std::size_t>(size.width) +
                                        static_cast<std::size_t>(x)) * 4];
                for (int c = 0; c < 4; ++c) {
                    sum[c] += w * p[c];
                }
            }
            const float alpha = std::clamp(sum[3], 0.0f, 255.0f);
            // Undoes the premultiplying: 100.4 at alpha 128 returns to 200. Fully transparent
            // pixels become black instead of dividing by zero.
            const float unpremultiply = alpha > 0.0f ? 255.0f / alpha : 0.0f;
            Uint8* q = row + x * 4;
            for (int c = 0; c < 3; ++c) {
                q[c] = static_cast<Uint8>(std::lround(std::clamp(sum[c] * unpremultiply, 0.0f, 255.0f)));
            }
            q[3] = static_cast<Uint8>(std::lround(alpha));
        }
        weight += static_cast<std::size_t>(count);
    }
    return out;
}

// Reads the whole file into memory, checks the header, then decodes one pixel at a time.
SurfaceHandle LoadPicture(const std::string& path)
{
    RWopsHandle file(SDL_RWFromFile(path.c_str(), "rb"));
    const Sint64 length = file ? SDL_RWsize(file.get()) : -1;
    // A failed open or unknown size is -1 and stops here too. At least 22 bytes are needed, so the
    // header reads below stay inside the buffer.
    if (length < static_cast<Sint64>(QOI_HEADER + QOI_END) || length > (Sint64{1} << 30)) {
        SDL_SetError("%s is no picture", path.c_str());
        return nullptr;
    }
    std::vector<Uint8> bytes(static_cast<std::size_t>(length));
    if (SDL_RWread(file.get(), bytes.data(), 1, bytes.size()) != bytes.size()) {
        SDL_SetError("cannot read %s", path.c_str());
        return nullptr;
    }
    // QOI numbers are big-endian: the bytes 00 00 01 C2 give 450.
    const auto get32 = [&bytes](std::size_t at) {
        return Uint32{bytes[at]} << 24 | Uint32{bytes[at + 1]} << 16 | Uint32{bytes[at + 2]} << 8 | bytes[at + 3];
    };
    const Uint32 width = get32(4);
    const Uint32 height = get32(8);
    if (std::string_view(reinterpret_cast<const char*>(bytes.data()), 4) != "qoif" || width < 1 || height < 1 ||
        width > QOI_MAX_SIDE || height > QOI_MAX_SIDE) {
        SDL_SetError("%s is no QOI picture of a sprite", path.c_str());
        return nullptr;
    }
    // Straight into the window's own pixel format: no conversion when the
    // texture is made of it.
    SurfaceHandle out(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), 32,
                                                      SDL_PIXELFORMAT_ARGB8888));
    if (!out) {
        return nullptr;
    }
    struct Pixel {
        Uint8 r = 0, g = 0, b = 0, a = 0;
    };
    // Decoding starts from an all-zero table and an opaque black pixel, the same state SaveQoi
    // starts from.
    Pixel seen[64] = {};
    Pixel px{0, 0, 0, 255};
    std::size_t at = QOI_HEADER;
    // The end marker is kept out of the data, so its bytes are not taken for pixels.
    const std::size_t end = bytes.size() - QOI_END;
    int run = 0;
    for (Uint32 y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch);
        for (Uint32 x = 0; x < width; ++x) {
            if (run > 0) {
                --run;
            } else if (at < end) {
                const Uint8 op = bytes[at++];
                // The two full-colour tags also have both top bits set, so they must be tested
                // before runs. The bound keeps the operands in front of the end marker.
                if (op == 0xFE && at + 3 <= end) {
                    px.r = bytes[at];
                    px.g = bytes[at + 1];
                    px.b = bytes[at + 2];
                    at += 3;
                } else if (op == 0xFF && at + 4 <= end) {
                    px = {bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
                    at += 4;
                } else if ((op & 0xC0) == 0x00) {
                    px = seen[op];
                } else if ((op & 0xC0) == 0x40) {
                    // Each two-bit field holds a change of -2 to 1 with 2 added. Sums wrap at 256,
                    // so 255 plus 1 becomes 0; alpha is kept.
                    px.r = static_cast<Uint8>(px.r + ((op >> 4) & 3) - 2);
                    px.g = static_cast<Uint8>(px.g + ((op >> 2) & 3) - 2);
                    px.b = static_cast<Uint8>(px.b + (op & 3) - 2);
                } else if ((op & 0xC0) == 0x80 && at < end) {
                    // Green carries its own change, red and blue theirs relative to it. The bytes
                    // A5 9A give green 5, red 5 - 8 + 9 = 6 and blue 5 - 8 + 10 = 7.
                    const int dg = (op & 0x3F) - 32;
                    const Uint8 next = bytes[at++];
                    px.r = static_cast<Uint8>(px.r + dg - 8 + ((next >> 4) & 0x0F));
                    px.g = static_cast<Uint8>(px.g + dg);
                    px.b = static_cast<Uint8>(px.b + dg - 8 + (next & 0x0F));
                } else if ((op & 0xC0) == 0xC0 && op < 0xFE) {
                    // The stored number is the length less one, and this pixel is the first of the
                    // run: C4 means this one and four more.
                    run = op & 0x3F;
                } else {
                    at = end; // cut short: the rest stays as it is
                }
                // Updated after each operation with the writer's formula, or later slot lookups
                // would fetch other colours. Opaque red lands in slot (765 + 2805) % 64 = 50.
                seen[(px.r * 3 + px.g * 5 + px.b * 7 + px.a * 11) % 64] = px;
            }
            // ARGB8888 is a packed 32-bit value, so shifts build it whatever the byte order of the
            // machine.
            row[x] = Uint32{px.a} << 24 | Uint32{px.r} << 16 | Uint32{px.g} << 8 | px.b;
        }
    }
    return out;
}

// Builds the whole stream in memory before opening the file. Each pixel takes the first form that
// fits: run, table slot, small change, medium change, full colour, and full colour with alpha.
bool SaveQoi(SDL_Surface& picture, const std::string& path)
{
    const SurfaceHandle rgba(SDL_ConvertSurfaceFormat(&picture, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        return false;
    }
    std::vector<Uint8> out;
    const auto put32 = [&out](Uint32 v) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            out.push_back(static_cast<Uint8>(v >> shift));
        }
    };
    out.insert(out.end(), {'q', 'o', 'i', 'f'});
    put32(static_cast<Uint32>(rgba->w));
    put32(static_cast<Uint32>(rgba->h));
    out.push_back(4); // RGBA
    out.push_back(0); // sRGB colours, linear alpha

    struct Pixel {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };
    Pixel seen[64] = {};
    Pixel previous{0, 0, 0, 255};
    int run = 0;
    const auto flushRun = [&] {
        if (run > 0) {
            // Five equal pixels are stored as C0 | 4 = C4.
            out.push_back(static_cast<Uint8>(0xC0 | (run - 1)));
            run = 0;
        }
    };
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* p = row + x * 4;
            const Pixel px{p[0], p[1], p[2], p[3]};
            if (px == previous) {
                // 62 is the longest run, stored as FD; 63 and 64 would produce FE and FF, the tags
                // of the full-colour forms.
                if (++run == 62) {
                    flushRun();
                }
                continue;
            }
            // The pending run belongs to earlier pixels, so it has to be written before this
            // pixel's bytes.
            flushRun();
            const int slot = (px.r * 3 + px.g * 5 + px.b * 7 + px.a * 11) % 64;
            if (seen[slot] == px) {
                out.push_back(static_cast<Uint8>(slot));
            } else {
                seen[slot] = px;
                // The change forms carry no alpha, so they fit only when alpha stays the same.
                if (px.a == previous.a) {
                    // Changes are taken modulo 256 to match the reader's wrapping: from 255 to 0
                    // is -255, which becomes 1.
                    const int dr = static_cast<Sint8>(px.r - previous.r);
                    const int dg = static_cast<Sint8>(px.g - previous.g);
                    const int db = static_cast<Sint8>(px.b - previous.b);
                    const int drg = dr - dg;
                    const int dbg = db - dg;
                    if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1) {
                        out.push_back(static_cast<Uint8>(0x40 | (dr + 2) << 4 | (dg + 2) << 2 | (db + 2)));
                    } else if (dg >= -32 && dg <= 31 && drg >= -8 && drg <= 7 && dbg >= -8 && dbg <= 7) {
                        // Changes of 6, 5 and 7 in red, green and blue give A5 here and 9A next:
                        // green 5 + 32, then 1 + 8 and 2 + 8.
                        out.push_back(static_cast<Uint8>(0x80 | (dg + 32)));
                        out.push_back(static_cast<Uint8>((drg + 8) << 4 | (dbg + 8)));
                    } else {
                        out.insert(out.end(), {0xFE, px.r, px.g, px.b});
                    }
                } else {
                    out.insert(out.end(), {0xFF, px.r, px.g, px.b, px.a});
                }
            }
            previous = px;
        }
    }
    // A picture that ends in equal pixels still has its last run pending.
    flushRun();
    out.insert(out.end(), {0, 0, 0, 0, 0, 0, 0, 1});

    RWopsHandle file(SDL_RWFromFile(path.c_str(), "wb"));
    if (!file) {
        return false;
    }
    if (SDL_RWwrite(file.get(), out.data(), 1, out.size()) != out.size()) {
        SDL_SetError("cannot write %s", path.c_str());
        return false;
    }
    // Closing may write out buffered data, so its result decides success. The handle lets go
    // first, or the file would be closed twice.
    return SDL_RWclose(file.release()) == 0;
}

} // namespace engine::sdl
