/*
 * Drives the panels of the home scene by pressing named buttons and reads back what the player
 * would see: active objects, texts, sprites, toasts and balances. A test that needs a balance or a
 * level at load time stores it before LoadHome, then presses buttons and steps time with Advance
 * or Frame before it reads a widget that follows the clock or a price. Balances and levels are
 * reached through static calls on CurrencyController and Utils, so the scene and the test work on
 * the same stored values.
 */
#include "game_home/HomeSceneFixture.h"

#include "game/field/Plane.h"
#include "game/field/RunSlotManager.h"
#include "game/progression/CareerDialog.h"
#include "game/progression/ExchangeSpeedDialog.h"
#include "game/progression/FloatingNumbers.h"
#include "game/progression/OfflineEarning.h"
#include "game/progression/PlaneGallery.h"
#include "game/progression/PlaneGalleryPage.h"
#include "game/progression/SpeedX2Dialog.h"
#include "game/state/Utils.h"

#include "framework/CUtils.h"
#include "framework/lists/SnapScrollRect.h"
#include "framework/widgets/CExtension.h"
#include "framework/widgets/TabBehaviour.h"

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace {

using Vantorel::Utils;

constexpr int SPEED_COIN = 1;
constexpr int RUBY = 2;

// The panels in the real home scene, pressed by name as a player would.
class HomePanelsTest : public hometest::HomeSceneTest {
protected:
    // Dereferences the component at once, so the named object must carry the Text itself, not on a
    // child.
    [[nodiscard]] std::string TextOf(std::string_view name) { return Named(name).GetComponent<engine::Text>()->text; }
    // Asks for the whole chain of parents: a widget that is switched on inside a closed dialog
    // counts as not shown.
    [[nodiscard]] bool Shown(std::string_view name) { return Named(name).ActiveInHierarchy(); }
    // Put a plane of the level on the first place and send it flying.
    void Fly(int level)
    {
        // SpawnAPlane takes a zero-based kind, so Fly(3) passes 2 to get a level-3 plane.
        Vantorel::Plane* plane = Home().SpawnAPlane(level - 1, &Place(0), false);
        // A failed ASSERT leaves only this helper; the calling test still goes on to its next
        // line.
        ASSERT_NE(plane, nullptr);
        plane->StartFly();
        Frame();
    }
};

TEST_F(HomePanelsTest, ABoughtBoost_CountsDownOnTheButton_UntilItsIconReturns)
{
    // Exactly the price of the boost, so the purchase below must bring the balance to 0.
    Vantorel::CurrencyController::SetBalance(RUBY, 3.0f);
    LoadHome();
    EXPECT_TRUE(Shown("BoostButtonIcon"));
    Press("BoostButton");
    ASSERT_TRUE(Shown("SpeedX2Dialog"));
    Press("BuySpeedX2Button");
    EXPECT_EQ(TextOf("SpeedX2Timer"), "02:00");
    EXPECT_EQ(Vantorel::CurrencyController::GetBalance(RUBY), 0.0f);
    Press("CloseSpeedX2Button");
    // At most 119.9 of the 120 seconds are left after this step. The button reads 01:59, so the
    // remaining time is cut down to whole seconds, not rounded up to 02:00.
    Advance(0.1);
    EXPECT_FALSE(Shown("BoostButtonIcon"));
    EXPECT_EQ(TextOf("BoostButtonTime"), "01:59");
    Advance(120.0);
    EXPECT_TRUE(Shown("BoostButtonIcon"));
    EXPECT_EQ(TextOf("BoostButtonTime"), "");
}

// A button whose press would be refused stays pressable and looks dimmed.
TEST_F(HomePanelsTest, TheBoostAndExchangeButtons_DimWhileTheirPriceIsNotCovered_AndSayWhy)
{
    const auto dimmed = [this](std::string_view button) {
        return Named(button).GetComponent<engine::Image>()->color == Vantorel::CExtension::REFUSED_TINT;
    };
    Vantorel::CurrencyController::SetBalance(RUBY, 2.0f);
    LoadHome();
    Press("BoostButton");
    Advance(0.1); // a fixed step
    EXPECT_TRUE(dimmed("BuySpeedX2Button")) << "2 rubies of 3";
    Press("BuySpeedX2Button");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Not enough rubies!"});
    Vantorel::CurrencyController::SetBalance(RUBY, 3.0f);
    Advance(0.1); // a fixed step
    EXPECT_FALSE(dimmed("BuySpeedX2Button"));
    Press("CloseSpeedX2Button");

    // The ruby message is still recorded. The next toast check compares the whole list, so it
    // would fail with the old entry in it.
    toasts.clear();
    SetCoins(25000.0f);
    Press("ExchangeButton");
    Press("ExchangeInput");
    // At 10 000 coins for each speed coin, 3 costs 30 000; the 25 000 set above would cover only
    // 2.
    world().Get<engine::UiSystem>().TypeText("3");
    Advance(0.1); // a fixed step
    EXPECT_TRUE(dimmed("ExchangeConfirmButton")) << "30 000 coins of 25 000";
    Press("ExchangeConfirmButton");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Not enough coins!"});
    SetCoins(30000.0f);
    Advance(0.1); // a fixed step
    EXPECT_FALSE(dimmed("ExchangeConfirmButton"));
}

TEST_F(HomePanelsTest, TheExchange_TakesTypedDigits_AndMovesCoinsIntoSpeedCoins)
{
    SetCoins(35000.0f);
    LoadHome();
    Press("ExchangeButton");
    ASSERT_TRUE(Shown("ExchangeDialog"));
    EXPECT_EQ(TextOf("ExchangeRateText"), "10000");
    Press("ExchangeInput");
    auto& ui = world().Get<engine::UiSystem>();
    ASSERT_NE(ui.Focused(), nullptr) << "a tap gives the field the keyboard";
    ui.TypeText("-");
    ui.TypeText("3");
    EXPECT_EQ(TextOf("ExchangeInputText"), "3") << "a negative number turns positive";
    EXPECT_EQ(TextOf("ExchangeValueText"), "30.0K");
    Press("ExchangeConfirmButton");
    EXPECT_EQ(Coins(), 5000.0f);
    EXPECT_EQ(Vantorel::CurrencyController::GetBalance(SPEED_COIN), 3.0f);
    EXPECT_FALSE(Shown("ExchangeDialog"));
}

TEST_F(HomePanelsTest, TwoMinutesAway_OpenTheWelcomeBack_AndTheClaimPays)
{
    LoadHome();
    // Without a flying plane the earning per second is 0 and the absence would pay nothing.
    Fly(3);
    const int perSecond = Home().slotManager->EarningPerSec();
    ASSERT_GT(perSecond, 0);
    world().Pause(true);
    // The clock moves between pause and resume, so the two minutes count as time away and not as
    // play.
    clock().Move(120.0);
    world().Pause(false);
    Frame();
    ASSERT_TRUE(Shown("OffEarningDialog"));
    const int paid = Home().offEarning->value;
    EXPECT_EQ(paid, Vantorel::OfflineEarning::Earning(120, perSecond, Vantorel::ConfigController::Config().offlineEarningRate));
    EXPECT_FALSE(Home().IsDialogShowed()) << "it does not hold back the other panels";
    // Read right before the press, so coins a lap paid earlier are not mistaken for part of the
    // claim.
    const float before = Coins();
    Press("ClaimOffEarningButton");
    EXPECT_FALSE(Shown("OffEarningDialog"));
    EXPECT_EQ(Coins(), before + static_cast<float>(paid));
}

// What a lap or a claim pays rises from where it is paid, a second long.
TEST_F(HomePanelsTest, ALapAndAClaim_ShowWhatTheyPayRisingFromWhereTheyPay)
{
    LoadHome();
    auto* floating = Vantorel::FloatingNumbers::instance;
    ASSERT_NE(floating, nullptr);
    Fly(5);
    // Skips inactive items, since numbers that have finished stay in the pool with their old text.
    const auto shownTexts = [floating] {
        std::vector<std::string> shown;
        for (const engine::Text* text : floating->Items()) {
            if (text->Object().ActiveSelf()) {
                shown.push_back(text->text);
            }
        }
        return shown;
    };
    // Stops at the first frame in which a number rises and gives up after 1200 frames, so a lap
    // that never pays fails the next check instead of looping forever.
    for (int i = 0; i < 60 * 20 && floating->Rising() == 0; ++i) {
        Frame();
    }
    ASSERT_EQ(shownTexts(), std::vector<std::string>{"+800"}) << "a level-5 lap";
    const engine::Text* rising = floating->Items().front();
    const float startY = rising->Object().LocalPosition().y;
    Advance(0.5);
    EXPECT_GT(rising->Object().LocalPosition().y, startY + 30.0f) << "it rises";
    EXPECT_LT(rising->color.a, 1.0f) << "and fades";
    // Together with the half second above this makes 1.1 seconds, just past the one second a
    // number lives.
    Advance(0.6);
    EXPECT_EQ(floating->Rising(), 0) << "gone after a second, back in the pool";

    Home().ShowLevelBonus(3); // 1000 coins
    Advance(1.0);
    Press("ClaimButton");
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"+1.0K"});
}

TEST_F(HomePanelsTest, TheCareer_OpensOnItsStatistics_AndPagesThroughThePlanes)
{
    // The player level (3) and the best plane (2) differ, so the level text and the plane picture
    // each reveal which of the two they read.
    Utils::SetPlayerLevel(3);
    Utils::SetUnlockedPlaneLevel(2);
    LoadHome();
    Press("CareerButton");
    ASSERT_TRUE(Shown("CareerDialog"));
    EXPECT_TRUE(Shown("CareerStats"));
    EXPECT_EQ(TextOf("CareerLevelText"), "Level 3");
    EXPECT_EQ(Named("CareerUnlockedPlane").GetComponent<engine::Image>()->sprite, "plane_02");

    Press("CareerPlanesTab");
    EXPECT_FALSE(Shown("CareerStats"));
    ASSERT_TRUE(Shown("CareerGallery"));
    auto* gallery = Named("CareerGallery").GetComponent<Vantorel::PlaneGallery>();
    EXPECT_EQ(gallery->Pages().size(), Home().planeTemplates.size());
    // Pages count from 0 and plane levels from 1: level 2 is page 1, and page 2 below shows the
    // hidden picture of level 3.
    EXPECT_EQ(gallery->CurrentPage(), 1) << "it opens on the best plane reached";
    EXPECT_EQ(TextOf("CareerPlaneTitle"), "Robin");
    Press("NextPlaneButton");
    Advance(2.0);
    EXPECT_EQ(gallery->CurrentPage(), 2);
    EXPECT_EQ(TextOf("CareerPlaneTitle"), "?") << "not reached yet";
    EXPECT_EQ(gallery->Pages()[2]->picture->sprite, "plane_hidden_03");

    // Closed while the planes tab is in front, so the reopening has a tab to switch back from.
    Press("CloseCareerButton");
    Press("CareerButton");
    EXPECT_TRUE(Shown("CareerStats")) << "it always opens on the statistics";
}

TEST_F(HomePanelsTest, TheBackground_FollowsThePlayerLevelAtTheStart)
{
    // Stored before the scene loads, because the background is picked from the level at the start.
    Utils::SetPlayerLevel(6);
    LoadHome();
    EXPECT_EQ(Named("Background").GetComponent<engine::SpriteRenderer>()->sprite, "background_home_dusk");
}

} // namespace
