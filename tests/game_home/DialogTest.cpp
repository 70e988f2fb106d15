/*
 * Opens and closes the home scene's panels and follows the things that wait for them.
 * IsDialogShowed tells whether the field is blocked, which is not the same as a panel being
 * visible: the ruby shop and the offline earnings show without blocking. Level rewards and
 * tutorial hands that fall due behind a blocking panel stay hidden until it closes. The tutorial
 * tests also follow the count of buy presses that moves the hands on.
 */
#include "HomeSceneFixture.h"

#include "game/field/GuideManager.h"
#include "game/state/CurrencyController.h"
#include "game/state/Utils.h"

#include <string>
#include <vector>

namespace hometest {
namespace {

class DialogTest : public HomeSceneTest {
protected:
    void SetUp() override { LoadHome(); }
    [[nodiscard]] bool Shown(std::string_view name) { return Named(name).ActiveSelf(); }
};

// Each home button opens its panel; the panels that block the field say so.
TEST_F(DialogTest, ButtonsOpenAndCloseTheirPanels)
{
    struct Case {
        const char* button;
        const char* dialog;
        const char* close;
        bool blocks;
    };
    const Case cases[] = {
        {"ShopButton", "ShopDialog", "CloseShopButton", true},
        {"CareerButton", "CareerDialog", "CloseCareerButton", true},
        {"ExchangeButton", "ExchangeDialog", "CloseExchangeButton", true},
        {"BoostButton", "SpeedX2Dialog", "CloseSpeedX2Button", true},
        {"RubyButton", "RubyShopDialog", "CloseRubyShopButton", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // In later rounds this also shows that closing one panel did not open the next.
        EXPECT_FALSE(Shown(c.dialog));
        Press(c.button);
        EXPECT_TRUE(Shown(c.dialog));
        EXPECT_EQ(Home().IsDialogShowed(), c.blocks);
        Press(c.close);
        EXPECT_FALSE(Shown(c.dialog));
        EXPECT_FALSE(Home().IsDialogShowed());
    }
}

TEST_F(DialogTest, ThePanelsOpenedByTheGameBlockExceptOfflineEarnings)
{
    struct Case {
        const char* dialog;
        const char* close;
        bool blocks;
    };
    const Case cases[] = {
        {"MergePlanePanel", "CloseMergePlaneButton", true},
        {"LevelBonusPanel", "CloseLevelBonusButton", true},
        {"OffEarningDialog", "CloseOffEarningButton", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        // Switched on directly, in place of the game events that would bring these panels up.
        Named(c.dialog).SetActive(true);
        EXPECT_EQ(Home().IsDialogShowed(), c.blocks);
        Press(c.close);
        EXPECT_FALSE(Shown(c.dialog));
    }
}

TEST_F(DialogTest, CloseDialogHidesCareerExchangeAndBoostTogether)
{
    for (const char* name : {"CareerDialog", "ExchangeDialog", "SpeedX2Dialog", "ShopDialog"}) {
        Named(name).SetActive(true);
    }
    Home().CloseDialog();
    EXPECT_FALSE(Shown("CareerDialog"));
    EXPECT_FALSE(Shown("ExchangeDialog"));
    EXPECT_FALSE(Shown("SpeedX2Dialog"));
    EXPECT_TRUE(Shown("ShopDialog")) << "the shop has its own close";
}

TEST_F(DialogTest, TheLevelRewardWaitsForTheShopToClose)
{
    Press("ShopButton");
    // Asked for while the shop is open, so the panel must stay hidden, however long that lasts;
    // three seconds stand for that.
    Home().ShowLevelBonus(2);
    Advance(3.0);
    EXPECT_FALSE(Shown("LevelBonusPanel"));
    Press("CloseShopButton");
    // Half a second is the longest wait allowed after the close; the extra 0.02 is margin.
    Advance(0.52);
    EXPECT_TRUE(Shown("LevelBonusPanel")) << "within half a second of the close";

    // The first bonus is closed before the second request, so the next check sees a fresh opening,
    // with no time passing.
    Home().CloseBonus();
    Home().ShowLevelBonus(3);
    EXPECT_TRUE(Shown("LevelBonusPanel")) << "at once when nothing is open";
}

// Two failed presses still move the tutorial on: the hands hide at the
// second press and the merge hand follows a second later.
TEST_F(DialogTest, TutorialCountsBuyPressesEvenWithoutMoney)
{
    Advance(0.6);
    EXPECT_TRUE(Shown("BuyGuide")) << "half a second after the start";
    // With no coins both presses below fail to buy, which the empty layout at the end confirms,
    // yet the stored count goes to 1 and then 2.
    SetCoins(0.0f);

    Press("BuyButton");
    EXPECT_EQ(Vantorel::Utils::GetBuyedPlane(), 1);
    Advance(1.1);
    EXPECT_TRUE(Shown("BuyGuide"));

    Press("BuyButton");
    EXPECT_EQ(Vantorel::Utils::GetBuyedPlane(), 2);
    EXPECT_FALSE(Shown("BuyGuide")) << "hidden at once";
    EXPECT_FALSE(Shown("MergeGuide"));
    Advance(1.1);
    EXPECT_TRUE(Shown("MergeGuide"));
    EXPECT_FALSE(Shown("BuyGuide"));
    EXPECT_EQ(Layout(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(DialogTest, AHandDueWhileADialogIsOpenWaitsForItToClose)
{
    // Two presses on record put the tutorial at its merge step; the hand is then requested with no
    // delay while the career panel is open.
    Vantorel::Utils::SetBuyedPlane(2);
    Press("CareerButton");
    Home().guideManager->UpdateAfter(0.0f);
    Advance(2.0);
    EXPECT_FALSE(Shown("MergeGuide"));
    Press("CloseCareerButton");
    Advance(0.52);
    EXPECT_TRUE(Shown("MergeGuide"));
}

TEST_F(DialogTest, AFinishedTutorialShowsNoHand)
{
    Vantorel::Utils::SetReturnedPlane();
    // Loaded again so that the scene starts with the finished tutorial already stored.
    LoadHome();
    Press("BuyButton");
    Advance(2.0);
    for (const char* hand : {"BuyGuide", "MergeGuide", "StartGuide", "ReturnGuide"}) {
        EXPECT_FALSE(Shown(hand)) << hand;
    }
    EXPECT_EQ(Vantorel::Utils::GetBuyedPlane(), 0) << "presses count only during the tutorial";
}

} // namespace
} // namespace hometest
