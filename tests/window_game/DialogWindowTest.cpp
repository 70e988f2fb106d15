/*
 * Checks the pause dialog and the coin text of the HUD as they are drawn over the home scene. The
 * dialog is judged by comparing shots from before, during and after its animations, within the
 * panel's resting area and outside it, alongside the live scale and alpha and the dumped dialog
 * stack. Since those comparisons depend on the moment, the order of shots and Play calls is part
 * of the test.
 */
#include "WindowPlay.h"

#include "framework/dialog/PauseDialog.h"
#include "game/state/CurrencyController.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>

namespace {

using namespace windowtest;

// The framework dialogs as the window draws them over the home screen.
class DialogWindowTest : public WindowGameTest {
protected:
    void SetUp() override
    {
        WindowGameTest::SetUp();
        StartGame(1, 0.0);
        Play(0.5);
    }

    // The pause dialog's animated panel, while one is open.
    engine::GameObject* PausePanel()
    {
        // Null stands for a closed dialog as well as for one without an animator; the test relies
        // on it to see that the dialog is gone.
        auto* dialog = World().FindComponent<Vantorel::PauseDialog>();
        return dialog != nullptr && dialog->anim != nullptr ? &dialog->anim->Object() : nullptr;
    }
};

// The mean brightness of the screen outside an area, as a share of another shot's.
double DimmedTo(const Surface& now, const Surface& before, const PixelRect& skip)
{
    // Both sums run over the same pixels, so their ratio equals that of the means: 150 per pixel
    // now against 300 before gives 0.5. The two shots need the same size, as the coordinates of
    // one are used in the other.
    double lit = 0.0;
    double dimmed = 0.0;
    ForEachPixel(now, All(now), [&](int x, int y) {
        if (!skip.Contains(x, y)) {
            const Uint8* a = PixelAt(now, x, y);
            const Uint8* b = PixelAt(before, x, y);
            dimmed += a[0] + a[1] + a[2];
            lit += b[0] + b[1] + b[2];
        }
    });
    // A wholly black earlier shot would mean dividing by zero; it counts as not dimmed.
    return lit > 0.0 ? dimmed / lit : 1.0;
}

TEST_F(DialogWindowTest, EscapeAndThePauseButton_OpenThePauseDialogOverTheDimmedScreenAnimatedInAndOut)
{
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"the back key", [this] { Key(SDLK_ESCAPE); }},
        {"the pause button", [this] { Click("PauseButton"); }},
    };
    // The second way of opening starts from the screen the first one left behind, so each round
    // has to close the dialog fully and takes its own shot from before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Surface before = Shot("before");
        c.open();
        auto* panel = PausePanel();
        ASSERT_NE(panel, nullptr) << "the pause dialog opened";
        // Scale and alpha are read before the next Play, which would carry the panel on to its
        // resting values.
        const float earlyScale = panel->LocalScale().x;
        const float earlyAlpha = panel->GetComponent<engine::Image>()->color.a;
        const Surface early = Shot("early");
        Play(0.5);
        const Surface late = Shot("late");
        // Measured once the panel has reached full size, and kept for the comparisons after it has
        // closed, when there is no panel left to measure.
        const auto area = AreaOf(*panel);
        ASSERT_TRUE(before && early && late && area);

        const auto dump = Dump();
        EXPECT_EQ(dump["stack"], nlohmann::json::parse(R"([{"type": "Pause", "showing": true}])"));
        EXPECT_EQ(dump["overlay"], true);
        EXPECT_LT(DimmedTo(late, before, *area), 0.6) << "the screen around the dialog is dimmed";
        EXPECT_LT(earlyScale, 0.95f);
        EXPECT_LT(earlyAlpha, 0.9f);
        EXPECT_FLOAT_EQ(panel->LocalScale().x, 1.0f);
        EXPECT_FLOAT_EQ(panel->GetComponent<engine::Image>()->color.a, 1.0f);
        const int panelPixels = (area->x1 - area->x0) * (area->y1 - area->y0);
        EXPECT_GT(DifferingPixels(early, late, *area), panelPixels / 4) << "the panel grows and fades in";
        Play(0.2);
        // Not one pixel may change in a further 0.2 seconds, which tells a finished animation from
        // one that is merely slow.
        EXPECT_EQ(DifferingPixels(late, Shot("rest"), *area), 0) << "and then rests";

        Click("PauseContinueButton");
        // Shot with no Play after the click, to catch the panel while it is still on its way out.
        const Surface leaving = Shot("leaving");
        EXPECT_GT(DifferingPixels(leaving, late, *area), panelPixels / 10) << "the panel shrinks and fades out";
        Play(0.5);
        const Surface after = Shot("after");
        EXPECT_EQ(PausePanel(), nullptr);
        EXPECT_EQ(Dump()["overlay"], false);
        EXPECT_GT(DimmedTo(after, before, *area), 0.97) << "the screen is lit again";
    }
}

TEST_F(DialogWindowTest, TwelveMillionCoins_ReadTwelvePointThreeMillionOnTheHud)
{
    // Crediting the difference lands on the same total whatever the start: from 1000 coins it adds
    // 12344678. The total reads 12.3 million whether the text rounds or cuts off.
    Vantorel::CurrencyController::CreditBalance(0, 12345678.0f - Vantorel::CurrencyController::GetBalance(0));
    Play(0.1);
    auto* coins = World().Find("CoinText");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->GetComponent<engine::Text>()->text, "12.3M");
    const Footprint drawn = FootprintOf(*coins);
    const auto area = AreaOf(*coins);
    ASSERT_TRUE(area);
    EXPECT_GT(drawn.pixels, 40) << "the balance is drawn";
    EXPECT_TRUE(drawn.bounds.Inside(*area)) << "within its own place on the HUD";
}

} // namespace
