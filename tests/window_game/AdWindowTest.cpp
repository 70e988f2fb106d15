#include "session/GameSession.h"

#include "advertising/simulated/SimulatedAds.h"
#include "framework/CUtils.h"
#include "game/state/CurrencyController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdl/Window.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <tuple>

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The home scene with the simulated ad network in an offscreen window,
// clicked with real mouse events.
class AdWindowTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::unique_ptr<engine::sdl::Window> window;
    std::unique_ptr<skyfleet::GameSession> session;

    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::PlatformLog().SetEchoToStderr(false);
        std::random_device seed;
        dir = std::filesystem::temp_directory_path() / ("skyfleet-adwindow-" + std::to_string(seed()));
        window = engine::sdl::Window::Open();
        ASSERT_NE(window, nullptr);
        skyfleet::SessionOptions options;
        options.dataDir = dir / "data";
        options.clockStart = 1.8e9;
        options.adsFill = 1.0;
        session = std::make_unique<skyfleet::GameSession>(options);
        window->Attach(session->World());
        session->Start();
        Play(1.5); // every ad has loaded
    }
    void TearDown() override
    {
        session.reset();
        window.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        engine::PlatformLog().SetFile("");
    }

    engine::World& World() { return session->World(); }
    Vantorel::SimulatedAds& Ads() { return session->Ads(); }
    engine::Vec2 Screen() { return window->PixelSize(); }

    void Play(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            (void)window->Step(World(), 1.0 / 60);
        }
    }

    // A left click at a point in pixels (the offscreen window has one pixel per unit).
    void ClickAt(engine::Vec2 at)
    {
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = static_cast<int>(at.x);
            event.button.y = static_cast<int>(at.y);
            SDL_PushEvent(&event);
            Play(1.0 / 30);
        }
    }
    void ClickOn(const std::string& name)
    {
        auto* object = World().Find(name);
        ASSERT_NE(object, nullptr) << name;
        engine::Vec2 center;
        ASSERT_TRUE(World().Get<engine::UiSystem>().ScreenCenterOf(*object->GetComponent<engine::RectTransform>(), center));
        ClickAt(center);
    }
    [[nodiscard]] bool Covered() { return World().InBackground(engine::World::Background::Covered); }

    // The colour at a pixel of the window as drawn now.
    SDL_Color PixelAt(engine::Vec2 at)
    {
        const auto path = (dir / "shot.png").string();
        EXPECT_TRUE(window->Screenshot(World(), path));
        Surface shot(IMG_Load(path.c_str()));
        Surface rgba(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_RGBA32, 0));
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + static_cast<int>(at.y) * rgba->pitch +
                        static_cast<int>(at.x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(AdWindowTest, AHouseAd_CoversTheGameAndClosesAfterItsDelay)
{
    const engine::Vec2 corner{Screen().x * 0.5f, 4.0f};
    const SDL_Color before = PixelAt(corner);
    ClickOn("CareerButton");
    Play(0.1);
    ASSERT_TRUE(Covered());
    const SDL_Color under = PixelAt(corner);
    EXPECT_NE(std::tie(before.r, before.g, before.b), std::tie(under.r, under.g, under.b)) << "the ad is drawn on top";

    const engine::Vec2 close = Ads().Buttons(Screen()).empty() ? engine::Vec2{Screen().x - 40.0f, 40.0f}
                                                                : Ads().Buttons(Screen())[0].rect.Center();
    ClickAt(close);
    EXPECT_TRUE(Covered()) << "no close button before its delay";
    Play(3.0);
    ASSERT_EQ(Ads().Buttons(Screen()).size(), 1u);
    ClickAt(Ads().Buttons(Screen())[0].rect.Center());
    EXPECT_FALSE(Covered());
    Play(0.1);
    EXPECT_TRUE(World().Find("CareerDialog") != nullptr) << "the game is back where it was";
}

TEST_F(AdWindowTest, TheBannerStrip_TakesTheTouchesThatLandOnIt)
{
    Vantorel::CUtils::ShowBannerAd();
    Play(0.1);
    const float coins = Vantorel::CurrencyController::GetBalance(0);
    engine::PlatformLog().Clear();
    ClickOn("BuyButton"); // the buy button lies under the strip
    EXPECT_FLOAT_EQ(Vantorel::CurrencyController::GetBalance(0), coins) << "the touch was the banner's";
    const auto& lines = engine::PlatformLog().Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "HandleAdOpened event received"), lines.end());
    Vantorel::CUtils::CloseBannerAd();
    ClickOn("BuyButton");
    EXPECT_LT(Vantorel::CurrencyController::GetBalance(0), coins) << "without the strip the game takes it";
}

} // namespace
