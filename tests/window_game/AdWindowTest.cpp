#include "WindowPlay.h"

#include "advertising/simulated/SimulatedAds.h"
#include "framework/CUtils.h"
#include "game/state/CurrencyController.h"

#include <algorithm>
#include <tuple>

namespace {

using namespace windowtest;

// The home scene with the simulated ad network in an offscreen window,
// clicked with real mouse events.
class AdWindowTest : public WindowGameTest {
protected:
    void SetUp() override
    {
        WindowGameTest::SetUp();
        StartGame(1, 1.0);
        Play(1.5); // every ad has loaded
    }

    Vantorel::SimulatedAds& Ads() { return Session().Ads(); }
    [[nodiscard]] bool Covered() { return World().InBackground(engine::World::Background::Covered); }

    // The colour at a pixel of the window as drawn now.
    SDL_Color ColourAt(engine::Vec2 at)
    {
        const Surface shot = Shot("shot");
        const Uint8* p = PixelAt(shot, static_cast<int>(at.x), static_cast<int>(at.y));
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(AdWindowTest, AHouseAd_CoversTheGameAndClosesAfterItsDelay)
{
    const engine::Vec2 corner{Screen().x * 0.5f, 4.0f};
    const SDL_Color before = ColourAt(corner);
    Click("CareerButton");
    Play(0.1);
    ASSERT_TRUE(Covered());
    const SDL_Color under = ColourAt(corner);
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
    Click("BuyButton"); // the buy button lies under the strip
    EXPECT_FLOAT_EQ(Vantorel::CurrencyController::GetBalance(0), coins) << "the touch was the banner's";
    const auto& lines = engine::PlatformLog().Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "HandleAdOpened event received"), lines.end());
    Vantorel::CUtils::CloseBannerAd();
    Click("BuyButton");
    EXPECT_LT(Vantorel::CurrencyController::GetBalance(0), coins) << "without the strip the game takes it";
}

} // namespace
