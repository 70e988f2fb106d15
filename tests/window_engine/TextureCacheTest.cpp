/*
 * Checks that the text and sprite texture caches return the same texture for the same request and
 * stay small when requests keep changing. The fixture writes a few SVGs into a temporary folder
 * and draws with a software renderer, while each test makes its own cache. EndFrame marks the
 * frame boundary in both caches: it renews the sprite budget, and entries long unused disappear
 * over many such calls.
 */
#include "engine_ui/UiTestWorld.h"

#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SpriteTextures.h"
#include "engine/sdl/TextTextures.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/TextMetrics.h"

#include <gtest/gtest.h>

namespace {

// Caches drawn into a plain surface: no window needed.
class TextureCaches : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::PlatformLog().SetEchoToStderr(false);
        ASSERT_EQ(TTF_Init(), 0);
        ASSERT_NE(target, nullptr);
        ASSERT_NE(renderer, nullptr);
        dir.Write("coin.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                              R"(<rect width="40" height="20" fill="#fc0"/></svg>)");
        dir.Write("broken.svg", "<svg width=\"40\" height=\"20\"><rect");
        dir.Write("sizeless.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="4" height="2"/></svg>)");
        catalog.SetSpriteDirectory(dir.Path());
    }
    // The caches are locals of the test bodies, so they are already gone when the renderer and
    // SDL_ttf they use are closed.
    void TearDown() override
    {
        renderer.reset();
        TTF_Quit();
    }
    uitest::UiWorld ui;
    engine::SpriteCatalog& catalog = ui.world.Get<engine::SpriteCatalog>();
    uitest::TempDir dir{"caches"};
    // Must stay declared before the renderer, which is built from it and draws into it.
    engine::sdl::SurfaceHandle target{SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)};
    engine::sdl::RendererHandle renderer{SDL_CreateSoftwareRenderer(target.get())};
};

TEST_F(TextureCaches, ChangingTextsDoNotPileUp)
{
    engine::sdl::TextTextures texts(*renderer, engine::TextMetrics::FontFile(false), engine::TextMetrics::FontFile(true));
    const auto first = texts.Get("100 coins", 32, false, engine::Text::Align::Center);
    ASSERT_NE(first.texture, nullptr);
    EXPECT_GT(first.width, first.height);
    EXPECT_EQ(texts.Get("100 coins", 32, false, engine::Text::Align::Center).texture, first.texture) << "cached";
    EXPECT_NE(texts.Get("100 coins", 32, true, engine::Text::Align::Center).texture, first.texture) << "bold differs";
    EXPECT_EQ(texts.Get("", 32, false, engine::Text::Align::Center).texture, nullptr);

    // A counter that changes every frame for a long time.
    for (int frame = 0; frame < 2000; ++frame) {
        (void)texts.Get(std::to_string(frame) + " coins", 32, false, engine::Text::Align::Left);
        texts.EndFrame();
    }
    // 2000 different texts were asked for, so most of them must have been dropped again.
    EXPECT_LT(texts.CachedCount(), 400u);
}

TEST_F(TextureCaches, SpritesAreDrawnAtTheirSizeWithinABudgetPerFrame)
{
    engine::sdl::SpriteTextures sprites(*renderer);
    SDL_Texture* small = sprites.Get(catalog, "coin", {40, 20});
    ASSERT_NE(small, nullptr);
    int w = 0;
    int h = 0;
    SDL_QueryTexture(small, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 20);
    // Sizes are matched in whole pixels: 40.2 x 20.1 has to find the 40 x 20 texture.
    EXPECT_EQ(sprites.Get(catalog, "coin", {40.2f, 20.1f}), small) << "the same pixel size";

    // A tween growing the coin every frame: a few new sizes, the rest borrowed.
    for (int size = 41; size < 60; ++size) {
        // No EndFrame runs in this loop, so all 19 sizes share one frame's budget. Each request
        // still gets a texture, though perhaps one of another size.
        EXPECT_NE(sprites.Get(catalog, "coin", {static_cast<float>(size), size / 2.0f}), nullptr);
    }
    EXPECT_LE(sprites.CachedCount(), 5u);
    sprites.EndFrame();
    SDL_Texture* big = sprites.Get(catalog, "coin", {80, 40});
    SDL_QueryTexture(big, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 80) << "a new frame has a new budget";

    // Only 80 x 40 is asked for in these frames, so the other sizes grow old and go.
    for (int frame = 0; frame < 400; ++frame) {
        (void)sprites.Get(catalog, "coin", {80, 40});
        sprites.EndFrame();
    }
    EXPECT_EQ(sprites.CachedCount(), 1u) << "unused sizes are dropped";

    (void)sprites.Get(catalog, "broken", {40, 20}); // drawn as far as it goes, or not at all
    EXPECT_EQ(sprites.Get(catalog, "missing", {40, 20}), nullptr);
    EXPECT_EQ(sprites.Get(catalog, "sizeless", {40, 20}), nullptr) << "no native size, nothing to draw";
}

} // namespace
