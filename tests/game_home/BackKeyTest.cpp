/*
 * Presses the back key in the real home scene and checks what closes or opens. Two kinds of window
 * are involved: dialogs run by DialogController, and home panels that are plain scene objects
 * switched on and off. One press closes one window, a framework dialog before a panel beneath it,
 * and with nothing open it brings up the pause dialog.
 */
#include "HomeSceneFixture.h"

#include "framework/dialog/DialogController.h"

#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <string>

namespace hometest {
namespace {

using Vantorel::DialogController;
using Vantorel::DialogShow;
using Vantorel::DialogType;

class BackKeyTest : public HomeSceneTest {
protected:
    void SetUp() override
    {
        LoadHome();
        // A fatal failure in SetUp keeps the test body from running, so Dialogs() is not reached
        // with a null instance.
        ASSERT_NE(DialogController::instance, nullptr) << "the home scene brings its dialog system";
    }

    // The escape key stands for back; the frame gives the game a chance to react to it.
    void Back()
    {
        world().GetInput().KeyDown(engine::Key::Escape);
        Frame();
    }
    [[nodiscard]] bool Shown(std::string_view name) { return Named(name).ActiveSelf(); }
    [[nodiscard]] static DialogController& Dialogs() { return *DialogController::instance; }
    // The history keeps earlier sounds too, so callers compare counts from before and after a
    // press.
    [[nodiscard]] long ButtonSounds()
    {
        const auto& history = world().Get<engine::AudioSystem>().History();
        return std::count_if(history.begin(), history.end(),
                             [](const engine::AudioSystem::Played& p) { return p.clip == "button_click"; });
    }
};

TEST_F(BackKeyTest, WithNothingOpenTheBackKeyOpensThePauseDialog)
{
    Back();
    EXPECT_TRUE(Dialogs().IsDialogShowing(DialogType::Pause));
    EXPECT_EQ(Dialogs().dialogs.size(), 1U);
}

TEST_F(BackKeyTest, TheBackKeyClosesTheFrameworkDialogOnTopAndNothingElse)
{
    Press("ShopButton");
    Dialogs().ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
    Advance(0.5);
    Back();
    EXPECT_FALSE(Dialogs().IsDialogShowing());
    EXPECT_TRUE(Shown("ShopDialog"));
}

TEST_F(BackKeyTest, TheBackKeyClosesTheOpenPanelThroughItsOwnCloseWithItsSound)
{
    struct Case {
        const char* open;
        const char* panel;
    };
    const Case cases[] = {
        {"ShopButton", "ShopDialog"},         {"CareerButton", "CareerDialog"},
        {"ExchangeButton", "ExchangeDialog"}, {"BoostButton", "SpeedX2Dialog"},
        {"RubyButton", "RubyShopDialog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        Press(c.open);
        ASSERT_TRUE(Shown(c.panel));
        // Counted after opening, so the one extra click can come only from the closing.
        const long sounds = ButtonSounds();
        Back();
        EXPECT_FALSE(Shown(c.panel));
        EXPECT_EQ(ButtonSounds(), sounds + 1);
        EXPECT_FALSE(Dialogs().IsDialogShowing());
    }
}

TEST_F(BackKeyTest, WithTwoPanelsOpenThePanelDrawnOnTopClosesFirst)
{
    Home().ShowLevelBonus(2);
    Frame();
    Named("OffEarningDialog").SetActive(true);
    ASSERT_TRUE(Shown("LevelBonusPanel"));
    // A later sibling is drawn over an earlier one. Reading the order from the scene lets the test
    // hold whichever panel is on top: that one must go first, the other with the second press.
    const bool bonusOnTop = Named("LevelBonusPanel").SiblingIndex() > Named("OffEarningDialog").SiblingIndex();
    Back();
    EXPECT_NE(Shown("LevelBonusPanel"), bonusOnTop);
    EXPECT_EQ(Shown("OffEarningDialog"), bonusOnTop);
    Back();
    EXPECT_FALSE(Shown("LevelBonusPanel"));
    EXPECT_FALSE(Shown("OffEarningDialog"));
    EXPECT_FALSE(Dialogs().IsDialogShowing());
}

TEST_F(BackKeyTest, ClosingTheShopWithTheBackKeyStartsOpeningItsGiftBoxesAsItsCloseButtonWould)
{
    Home().SpawnABox(0, &Place(0));
    Press("ShopButton");
    Back();
    // Long enough for the three seconds before boxes open and the opening itself. The place then
    // holds 1, the level for plane index 0; an unopened box would read -1.
    Advance(6.0);
    EXPECT_EQ(Holds(Place(0)), 1);
}

} // namespace
} // namespace hometest
