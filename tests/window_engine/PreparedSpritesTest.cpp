// The sprites the build rasterised are the SVG sprites as the window would
// have drawn them, and a size between the pictures is scaled close to it.
#include "engine_ui/UiTestWorld.h"

#include "engine/core/Platform.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SpriteRaster.h"
#include "engine/sdl/SpriteTextures.h"
#include "engine/ui/SpriteCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace sdl = engine::sdl;

const std::filesystem::path SOURCES = std::filesystem::path(SKYFLEET_SOURCE_DIR) / "assets" / "sprites";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// vector, not an error, so it shows up only where the bytes are rasterised.
std::vector<char> Svg(const std::string& name)
{
    std::ifstream in(SOURCES / (name + ".svg"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// How far two pictures of about one size lie apart where both have pixels,
// on premultiplied colours (a colour under no coverage is no difference), in
// 0-255 steps.
struct Difference {
    double mean = 0.0;
    int largest = 0;
};

// Both surfaces are first converted to RGBA32, so the bytes lie in the order R, G, B, A whatever
// the inputs were. Only the rectangle both share from the top left is compared: callers check the
// sizes themselves, and at least one pixel must be shared because the mean divides by the area.
Difference Compare(SDL_Surface& a, SDL_Surface& b)
{
    const sdl::SurfaceHandle left(SDL_ConvertSurfaceFormat(&a, SDL_PIXELFORMAT_RGBA32, 0));
    const sdl::SurfaceHandle right(SDL_ConvertSurfaceFormat(&b, SDL_PIXELFORMAT_RGBA32, 0));
    Difference d;
    double total = 0.0;
    const int width = std::min(left->w, right->w);
    const int height = std::min(left->h, right->h);
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by pitch, since SDL may pad a row beyond width * 4 bytes.
        const auto* p = static_cast<const Uint8*>(left->pixels) + static_cast<std::ptrdiff_t>(y) * left->pitch;
        const auto* q = static_cast<const Uint8*>(right->pixels) + static_cast<std::ptrdiff_t>(y) * right->pitch;
        for (int x = 0; x < width * 4; x += 4) {
            for (int c = 0; c < 4; ++c) {
                // Alpha is compared as it is, a colour after weighting by its own alpha. Red 200
                // at alpha 128 becomes 200 * 128 / 255 = 100, so it equals an opaque red of 100
                // and only the alpha channel differs, by 127.
                const int u = c == 3 ? p[x + 3] : p[x + c] * p[x + 3] / 255;
                const int v = c == 3 ? q[x + 3] : q[x + c] * q[x + 3] / 255;
                d.largest = std::max(d.largest, std::abs(u - v));
                total += std::abs(u - v);
            }
        }
    }
    d.mean = total / (static_cast<double>(width) * height * 4);
    return d;
}

class PreparedSprites : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::PlatformLog().SetEchoToStderr(false);
        index = engine::ReadSpriteIndex(folder);
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests use
        // index without checking it again.
        ASSERT_NE(index, nullptr) << "no prepared sprites in " << folder;
    }

    const std::filesystem::path folder = engine::AssetFolder() / "sprites";
    std::shared_ptr<const engine::SpriteIndex> index;
};

// Walks the SVGs of the source tree, looks each one up in the index and rasterises it again at
// every long side listed there. That catches missing or stale pictures; the count at the end
// catches entries that have no source.
TEST_F(PreparedSprites, EverySpriteIsPrepared_AtItsNativeSize_AsTheSvgIsRasterised)
{
    std::size_t sources = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SOURCES)) {
        if (entry.path().extension() != ".svg") {
            continue;
        }
        ++sources;
        const std::string name = entry.path().stem().string();
        const auto it = index->find(name);
        ASSERT_NE(it, index->end()) << name << " was not prepared";
        const std::vector<char> svg = Svg(name);
        std::string reason;
        EXPECT_EQ(engine::SvgNativeSize(std::string_view(svg.data(), svg.size()), reason), it->second.native) << name;
        for (const int side : it->second.longSides) {
            const std::string file = (folder / engine::PreparedSpriteFile(name, side)).string();
            const sdl::SurfaceHandle picture = sdl::LoadPicture(file);
            ASSERT_NE(picture, nullptr) << file;
            // The SVG loader may fall a few pixels short of the shape asked
            // for (it keeps the aspect of the drawing): the picture is what it draws.
            const sdl::RasterSize size = sdl::RasterSizeOf(it->second.native, side);
            const sdl::SurfaceHandle drawn = sdl::RasteriseSvg(svg, size);
            ASSERT_NE(drawn, nullptr) << name;
            ASSERT_EQ(picture->w, drawn->w) << file;
            ASSERT_EQ(picture->h, drawn->h) << file;
            const Difference d = Compare(*picture, *drawn);
            // The sizes were just found equal, so this covers the whole picture. One step is left
            // for rounding.
            EXPECT_LE(d.largest, 1) << file;
        }
    }
    // Each source was found under its own name, so equal counts leave no room for an extra entry.
    EXPECT_EQ(index->size(), sources) << "no picture of a sprite that is gone";
}

// The texture cache is checked here for the size it returns. The colours are checked on a separate
// scaling, done with sdl::Resample from a prepared picture and compared with the SVG drawn at that
// same size.
TEST_F(PreparedSprites, ASizeBetweenThePictures_IsScaledCloseToTheSvgRasterisedAtIt)
{
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    // Declared before the renderer so that it is destroyed after it: a software renderer draws
    // into this surface but does not own it. The cache comes later still and goes first.
    const sdl::SurfaceHandle targetHandle(target);
    const sdl::RendererHandle renderer(SDL_CreateSoftwareRenderer(target));
    ASSERT_NE(renderer, nullptr);
    uitest::UiWorld ui;
    auto& catalog = ui.world.Get<engine::SpriteCatalog>();
    catalog.SetSpriteDirectory(folder.string());
    sdl::SpriteTextures textures(*renderer);

    // A background, a button, a plane and an icon, each drawn smaller than,
    // between and larger than its pictures (a pulse, a dialog's pop, a plane
    // lifted by the finger).
    for (const char* name : {"background_home", "button_green", "plane_05", "icon_coin"}) {
        const auto it = index->find(name);
        ASSERT_NE(it, index->end()) << name;
        const auto& sides = it->second.longSides;
        const int between = (sides.front() + sides.back()) / 2;
        // With long sides 100 and 200 this asks for 80, 150 and 240: below the smallest, between
        // the two and above the largest.
        for (const int side : {sides.front() * 4 / 5, between, sides.back() * 6 / 5}) {
            const sdl::RasterSize size = sdl::RasterSizeOf(it->second.native, side);
            const float scale = static_cast<float>(side) / std::max(it->second.native.x, it->second.native.y);
            SDL_Texture* texture = textures.Get(catalog, name, it->second.native * scale);
            ASSERT_NE(texture, nullptr) << name << " at " << side;
            int w = 0;
            int h = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
            EXPECT_LE(std::abs(w - size.width) + std::abs(h - size.height), 1) << name << " at " << side;

            // Needs longSides in ascending order. It picks the smallest picture that is at least
            // as large as the size wanted, so with 100 and 200 a side of 150 is shrunk from 200.
            // For 240 there is none, and the largest is enlarged.
            const auto larger = std::lower_bound(sides.begin(), sides.end(), side);
            const int from = larger != sides.end() ? *larger : sides.back();
            const sdl::SurfaceHandle picture = sdl::LoadPicture((folder / engine::PreparedSpriteFile(name, from)).string());
            ASSERT_NE(picture, nullptr);
            const sdl::SurfaceHandle scaled = sdl::Resample(*picture, size);
            const sdl::SurfaceHandle drawn = sdl::RasteriseSvg(Svg(name), size);
            ASSERT_NE(scaled, nullptr);
            ASSERT_NE(drawn, nullptr);
            // The two sizes may differ by one pixel in one direction; Compare then looks at the
            // part they share.
            ASSERT_LE(std::abs(scaled->w - drawn->w) + std::abs(scaled->h - drawn->h), 1) << name << " at " << side;
            const Difference d = Compare(*scaled, *drawn);
            // About 1 % off at worst, on the small icons' fine lines.
            EXPECT_LT(d.mean, 3.0) << name << " at " << side << " from " << from;
        }
        textures.EndFrame(); // a new budget for the next sprite
    }
}

TEST(Resample, EdgesKeepTheirColourAndFlatAreasTheirValue)
{
    // An opaque red square on transparent black, halved and grown.
    const sdl::SurfaceHandle square(SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(square.get(), nullptr, SDL_MapRGBA(square->format, 0, 0, 0, 0));
    const SDL_Rect inner{10, 10, 20, 20};
    // SDL_FillRect writes the mapped value without blending, so the square is fully opaque and the
    // border around it, 10 pixels wide, stays fully clear.
    SDL_FillRect(square.get(), &inner, SDL_MapRGBA(square->format, 255, 0, 0, 255));
    for (const sdl::RasterSize size : {sdl::RasterSize{20, 20}, sdl::RasterSize{13, 7}, sdl::RasterSize{97, 61}}) {
        const sdl::SurfaceHandle out = sdl::Resample(*square, size);
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(out->w, size.width);
        ASSERT_EQ(out->h, size.height);
        bool partial = false;
        for (int y = 0; y < out->h; ++y) {
            for (int x = 0; x < out->w; ++x) {
                Uint8 r = 0;
                Uint8 g = 0;
                Uint8 b = 0;
                Uint8 a = 0;
                // The pitch counts bytes, and the division by 4 turns it into steps of whole
                // Uint32 pixels.
                SDL_GetRGBA(static_cast<const Uint32*>(out->pixels)[y * out->pitch / 4 + x], out->format, &r, &g, &b,
                            &a);
                if (a > 0) {
                    // A plain average of opaque red and clear black would give red 127 at the
                    // edge. Weighting the colours by alpha keeps red at 255 and lets only the
                    // alpha fall.
                    EXPECT_GE(r, 254) << "no darkened edge at " << x << "," << y << " of " << size.width;
                    EXPECT_EQ(g + b, 0);
                }
                partial = partial || (a > 0 && a < 255);
            }
        }
        // Halved, the square's edge at 10 lands on 5, exactly between two pixels, so no soft pixel
        // is required. At 13 wide it lands on 3.25, inside a pixel that must then be partly
        // covered.
        EXPECT_TRUE(partial || size.width == 20) << "a scaled edge is soft";
        Uint8 r = 0;
        Uint8 g = 0;
        Uint8 b = 0;
        Uint8 a = 0;
        SDL_GetRGBA(static_cast<const Uint32*>(out->pixels)[(out->h / 2) * out->pitch / 4 + out->w / 2], out->format,
                    &r, &g, &b, &a);
        EXPECT_EQ(a, 255) << "the middle stays opaque";
        SDL_GetRGBA(static_cast<const Uint32*>(out->pixels)[0], out->format, &r, &g, &b, &a);
        EXPECT_EQ(a, 0) << "the corner stays clear";
    }
}

} // namespace

namespace {

TEST(PictureFile, ADamagedPictureIsRefusedOrReadAsFarAsItGoes_NeverPastItsEnd)
{
    const uitest::TempDir dir("pictures");
    // A 3 x 2 picture: red, a run of two, a new colour with alpha, and white.
    const sdl::SurfaceHandle whole(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32));
    const Uint32 colours[] = {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0x00FF0080, 0x0000FFFF, 0xFFFFFFFF};
    for (int i = 0; i < 6; ++i) {
        // Each colour is written as RRGGBBAA and taken apart by shifts, so the bytes land in the
        // order RGBA32 wants on any machine: 0x00FF0080 becomes 0, 255, 0, 128.
        Uint8 rgba[4] = {static_cast<Uint8>(colours[i] >> 24), static_cast<Uint8>(colours[i] >> 16),
                         static_cast<Uint8>(colours[i] >> 8), static_cast<Uint8>(colours[i])};
        std::memcpy(static_cast<Uint8*>(whole->pixels) + (i / 3) * whole->pitch + (i % 3) * 4, rgba, 4);
    }
    const std::string good = dir.Path() + "/good.qoi";
    ASSERT_TRUE(sdl::SaveQoi(*whole, good));
    const sdl::SurfaceHandle back = sdl::LoadPicture(good);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Compare(*back, *whole).largest, 0) << "written and read back unchanged";

    std::ifstream in(good, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case {
        const char* name;
        std::string content;
        bool read;
    };
    std::string wide = bytes;
    // A QOI file starts with four bytes of magic and then the width, highest byte first. Changing
    // byte 4 turns the width 3 into 0x7F000003.
    wide[4] = '\x7F'; // 2 billion pixels across
    std::string ops = bytes;
    // The 14 bytes of the header and the 8 of the end marker stay intact, so only the pixel data
    // is damaged.
    std::fill(ops.begin() + 14, ops.end() - 8, '\xFF'); // every byte an RGBA op, the last one short
    const Case cases[] = {
        {"empty", "", false},
        {"not a picture", std::string(64, 'x'), false},
        {"header only", bytes.substr(0, 14), false},
        {"too wide", wide, false},
        {"cut short", bytes.substr(0, 18) + std::string(8, '\0'), true},
        {"ops running past the end", ops, true},
        {"whole", bytes, true},
    };
    for (const auto& c : cases) {
        const std::string file = dir.Path() + "/case.qoi";
        // The temporary stream is closed at the end of this statement, so the content is on file
        // before LoadPicture opens it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        const sdl::SurfaceHandle read = sdl::LoadPicture(file);
        EXPECT_EQ(read != nullptr, c.read) << c.name;
        if (read) {
            // A damaged picture that is accepted still has the full size its header gives; its
            // colours are not checked.
            EXPECT_EQ(read->w, 3) << c.name;
            EXPECT_EQ(read->h, 2) << c.name;
        }
    }
    EXPECT_EQ(sdl::LoadPicture(dir.Path() + "/missing.qoi"), nullptr);
}

} // namespace
