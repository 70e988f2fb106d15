/*
 * Exercises the framework's dialogs and widgets where the home scene places them: pause, the
 * rating offer, the shortened balances and the shaking boost button. The tests press scene buttons
 * by name, let time pass and then ask DialogController or the named objects for the result.
 */
#include "HomeSceneFixture.h"

#include "framework/CUtils.h"
#include "framework/dialog/DialogController.h"

#include "game/state/Utils.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace hometest {
namespace {

using Vantorel::DialogController;
using Vantorel::DialogType;

// The framework dialogs and widgets as the shipped home scene places them.
class HomeDialogsTest : public HomeSceneTest {
protected:
    void SetUp() override
    {
        LoadHome();
        ASSERT_NE(DialogController::instance, nullptr) << "the home scene brings its dialog system";
    }
    [[nodiscard]] static bool Showing(DialogType type) { return DialogController::instance->IsDialogShowing(type); }
    // An object without a text component gives a marker string, so the comparison fails readably
    // instead of following a null pointer.
    [[nodiscard]] std::string TextOf(std::string_view name)
    {
        auto* text = Named(name).GetComponent<engine::Text>();
        return text != nullptr ? text->text : "<no text>";
    }
};

TEST_F(HomeDialogsTest, ThePauseButton_OpensThePauseDialogOverTheDimmedScreenAndContinueClosesIt)
{
    Press("PauseButton");
    Advance(0.5);
    EXPECT_TRUE(Showing(DialogType::Pause));
    // The dimming is the overlay's image being enabled, so the component is checked, not the
    // object's active flag.
    EXPECT_TRUE(Named("DialogOverlay").GetComponent<engine::Image>()->IsEnabled());

    Press("PauseContinueButton");
    Advance(0.5);
    EXPECT_FALSE(DialogController::instance->IsDialogShowing());
    EXPECT_FALSE(Named("DialogOverlay").GetComponent<engine::Image>()->IsEnabled());
}

TEST_F(HomeDialogsTest, LargeBalances_ReadShortenedOnTheHud)
{
    SetCoins(12345678.0f);
    Vantorel::CurrencyController::SetBalance(1, 2500000.0f);
    Vantorel::CurrencyController::SetBalance(2, 999.0f);
    // Raised by hand, and the texts are read with no frame in between. 12345678 is shown as 12.3M,
    // while 999 is below a thousand and stays as it is.
    Vantorel::CurrencyController::onBalanceChanged.Invoke();
    EXPECT_EQ(TextOf("CoinText"), "12.3M");
    EXPECT_EQ(TextOf("SpeedText"), "2.5M");
    EXPECT_EQ(TextOf("RubyText"), "999");
}

TEST_F(HomeDialogsTest, ClosingTheLevelUpPanel_OffersTheRateDialogFromLevelFiveUntilRated)
{
    struct Case {
        int level;
        bool rated;
        bool offered;
    };
    // The rated mark is not taken back between rounds, so the rated case has to come last. Level 4
    // is one short of the offer, and 6 would qualify but for the rating.
    const Case cases[] = {{4, false, false}, {5, false, true}, {6, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        if (c.rated) {
            Vantorel::CUtils::SetRateGame();
        }
        Vantorel::Utils::SetPlayerLevel(c.level);
        Home().ShowLevelBonus(c.level);
        Advance(0.5);
        Press("CloseLevelBonusButton");
        Advance(0.5);
        EXPECT_EQ(Showing(DialogType::RateGame), c.offered);
        // An offer left open would still be showing when the next case checks that none is made.
        if (c.offered) {
            Press("RateNoButton");
            Advance(0.5);
        }
    }
}

TEST_F(HomeDialogsTest, TheBoostButton_ShakesNowAndThen)
{
    auto* animator = Named("BoostButton").GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    bool shook = false;
    // Looks after every frame for up to 360 frames, because the shake may begin at any of them and
    // be over before a later single check.
    for (int frame = 0; frame < 6 * 60 && !shook; ++frame) {
        Frame();
        shook = animator->IsInState("Shake");
    }
    EXPECT_TRUE(shook);
}

} // namespace
} // namespace hometest
