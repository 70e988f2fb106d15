/*
 * Plays the home scene against a simulated ad network and checks what an ad does to the drawn
 * pixels, to touches and to balances. The tests click named objects, let game time pass with Play,
 * and then compare the world's Covered state, the network's lists of drawn items and buttons, and
 * screenshots. The helpers look a rectangle up afresh on each call, so one that is needed later is
 * stored while its ad is still up. Balances and reference shots are likewise taken before the step
 * whose effect they measure.
 */
#include "WindowPlay.h"

#include "advertising/simulated/SimulatedAds.h"
#include "framework/CUtils.h"
#include "game/state/CurrencyController.h"

#include "engine/ui/Text.h"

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

    // The rectangle of the overlay's label that begins with these words, in pixels.
    std::optional<PixelRect> LabelArea(const std::string& start)
    {
        // With a start position of 0, rfind can only match at the very beginning, so a label that
        // merely contains the words further on is passed over. No match gives nullopt, which the
        // tests also use to tell that a label is not shown.
        for (const auto& item : Ads().Picture(Screen())) {
            if (item.kind == engine::Overlay::Item::Kind::Label && item.text.rfind(start, 0) == 0) {
                const auto& r = item.rect;
                return PixelRect{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
                                 static_cast<int>(r.y + r.height)};
            }
        }
        return std::nullopt;
    }
    // Where the full-screen ad's close button is drawn (its middle, clear of the page behind).
    std::optional<PixelRect> CloseButtonArea()
    {
        for (const auto& button : Ads().Buttons(Screen())) {
            if (button.name == "CloseAdButton") {
                const auto& r = button.rect;
                // A quarter is trimmed from each side: a button 40 wide at x 100 gives 110 to 130.
                // The centre stays the same, so the area serves for clicking as well as for
                // comparing pixels.
                return PixelRect{static_cast<int>(r.x + r.width / 4), static_cast<int>(r.y + r.height / 4),
                                 static_cast<int>(r.x + r.width * 3 / 4), static_cast<int>(r.y + r.height * 3 / 4)};
            }
        }
        return std::nullopt;
    }

    // The colour at a pixel of the window as drawn now.
    SDL_Color ColourAt(engine::Vec2 at)
    {
        // Every call takes a new shot. The surface has to outlive the pointer into it, so the four
        // channels are copied out before it goes.
        const Surface shot = Shot("shot");
        const Uint8* p = PixelAt(shot, static_cast<int>(at.x), static_cast<int>(at.y));
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(AdWindowTest, AHouseAd_CoversTheGameAndClosesAfterItsDelay)
{
    const engine::Vec2 corner{Screen().x * 0.5f, 4.0f};
    // Read before the click, because once the ad is up the game's own colour at this point can no
    // longer be seen.
    const SDL_Color before = ColourAt(corner);
    Click("CareerButton");
    Play(0.1);
    ASSERT_TRUE(Covered());
    const SDL_Color under = ColourAt(corner);
    // Only red, green and blue are compared; alpha says nothing about what is visible here.
    EXPECT_NE(std::tie(before.r, before.g, before.b), std::tie(under.r, under.g, under.b)) << "the ad is drawn on top";

    // While no button is listed the click goes 40 pixels in from the top right; if one is listed
    // already, its centre is clicked. Either way the ad has to stay.
    const engine::Vec2 close = Ads().Buttons(Screen()).empty() ? engine::Vec2{Screen().x - 40.0f, 40.0f}
                                                                : Ads().Buttons(Screen())[0].rect.Center();
    ClickAt(close);
    EXPECT_TRUE(Covered()) << "no close button before its delay";
    Play(3.0);
    // An assertion rather than an expectation, as the next line indexes the first button and must
    // not run on an empty list.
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
    // Emptied just before the click, so that the line searched for below can't stem from loading
    // or showing the banner.
    engine::PlatformLog().Clear();
    Click("BuyButton"); // the buy button lies under the strip
    EXPECT_FLOAT_EQ(Vantorel::CurrencyController::GetBalance(0), coins) << "the touch was the banner's";
    const auto& lines = engine::PlatformLog().Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "HandleAdOpened event received"), lines.end());
    // The same click is repeated without the strip as a counter-check: it shows that the button
    // works and the coins suffice, so the unchanged balance above was due to the banner.
    Vantorel::CUtils::CloseBannerAd();
    Click("BuyButton");
    EXPECT_LT(Vantorel::CurrencyController::GetBalance(0), coins) << "without the strip the game takes it";
}

TEST_F(AdWindowTest, ARewardedVideo_CoversTheScreenWithItsCountdownAndPaysFiveRubiesWithTheToastAtItsEnd)
{
    Click("RubyButton");
    Play(0.1);
    ASSERT_TRUE(Covered()) << "the first dialog of a fresh install brings the house ad";
    Play(3.1, 0.1);
    const auto adClose = CloseButtonArea();
    ASSERT_TRUE(adClose);
    // Kept as the reference for the look of the close button, which the video's button is compared
    // with further down.
    const Surface interstitial = Shot("interstitial");
    ClickAt(adClose->Center());
    Play(0.6);
    ASSERT_FALSE(Covered());
    // Read after the house ad and before the video, so the difference at the end is the reward
    // alone.
    const float rubies = Vantorel::CurrencyController::GetBalance(2);
    const Surface game = Shot("game");

    Click("WatchVideoButton");
    ASSERT_TRUE(Covered());
    // Both areas are measured at the start of the video; the countdown's is used again a second
    // later, when its text has changed.
    const auto countdown = LabelArea("Reward in 15 s");
    const auto close = CloseButtonArea();
    ASSERT_TRUE(countdown && close) << "a countdown and a close button at once";
    const Surface start = Shot("video-start");
    ASSERT_TRUE(game && start && interstitial);
    // Nine tenths of the window must differ: at 400 by 800 that is more than 288000 of 320000
    // pixels. The rest allows for spots where video and game happen to share a colour.
    EXPECT_GT(DifferingPixels(game, start, All(game)), game->w * game->h * 9 / 10) << "the video covers the screen";
    EXPECT_LT(DifferingPixels(interstitial, start, *close), (close->x1 - close->x0) * (close->y1 - close->y0) / 10)
        << "its close button is drawn as the house ad's";
    Play(1.0, 0.1);
    EXPECT_TRUE(LabelArea("Reward in 14 s"));
    EXPECT_GT(DifferingPixels(start, Shot("video-later"), *countdown), 20) << "the countdown ticks on screen";

    // Together with the second played above this makes up the 15 seconds the countdown began with.
    Play(14.0, 0.1);
    ASSERT_FALSE(Covered()) << "the video closed at its end";
    Play(0.1);
    EXPECT_FLOAT_EQ(Vantorel::CurrencyController::GetBalance(2), rubies + 5.0f);
    auto* toast = World().Find("ToastText");
    ASSERT_NE(toast, nullptr) << "the toast shows";
    EXPECT_EQ(toast->GetComponent<engine::Text>()->text, "You've received 5 rubies");
    // The right text on the component doesn't prove that it can be seen, so its drawn pixels are
    // counted too.
    EXPECT_GT(FootprintOf(*toast).pixels, 100) << "drawn";
    auto* timer = World().Find("RubyCountdownText");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->GetComponent<engine::Text>()->text, "05:00");
    EXPECT_GT(FootprintOf(*timer).pixels, 60) << "the next video's countdown is drawn in the dialog";
}

} // namespace
