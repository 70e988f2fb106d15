/*
 * Drives two panels through real clicks and drags in a window, then checks the outcome on two
 * levels: the text and state the game holds, and the pixels it draws. Each test starts from a
 * freshly started game. The steps within a test build on one another, so their order and the
 * played time between them matter.
 */
#include "WindowPlay.h"

#include "game/state/CurrencyController.h"

#include "engine/ui/Text.h"

#include <string>

namespace {

using namespace windowtest;

// The boost and the career panels in the window, pressed and swiped with the mouse.
class PanelsWindowTest : public WindowGameTest {
protected:
    void SetUp() override
    {
        WindowGameTest::SetUp();
        StartGame(1, 0.0);
        Play(0.3);
    }

    // A missing object yields "(none)", which fails the comparison instead of crashing the test; a
    // found one must carry a Text component.
    std::string TextOf(const std::string& name)
    {
        auto* object = World().Find(name, true);
        return object != nullptr ? object->GetComponent<engine::Text>()->text : "(none)";
    }
};

TEST_F(PanelsWindowTest, ABoughtBoost_CountsDownOnTheBoostButtonInPlaceOfItsIcon)
{
    EXPECT_GT(FootprintOf("BoostButtonIcon").pixels, 100) << "the icon shows while no boost runs";
    Vantorel::CurrencyController::CreditBalance(2, 3.0f);
    Click("BoostButton");
    Play(0.6);
    Click("BuySpeedX2Button");
    // Holds only if the purchase uses up the whole balance, the 3 credited above included.
    EXPECT_FLOAT_EQ(Vantorel::CurrencyController::GetBalance(2), 0.0f) << "paid in rubies";
    Click("CloseSpeedX2Button");
    Play(0.6);

    const auto button = AreaOf("BoostButton");
    ASSERT_TRUE(button);
    // The second played at the end of each round takes the countdown from 01:59 to 01:58, so a
    // frozen timer fails the second round.
    for (const char* shown : {"01:59", "01:58"}) {
        SCOPED_TRACE(shown);
        EXPECT_EQ(TextOf("BoostButtonTime"), shown);
        EXPECT_EQ(FootprintOf("BoostButtonIcon").pixels, 0) << "the icon gave way";
        const Footprint digits = FootprintOf("BoostButtonTime");
        EXPECT_GT(digits.pixels, 60) << "the countdown is drawn";
        EXPECT_TRUE(digits.bounds.Inside(*button)) << "on the button";
        Play(1.0);
    }
}

TEST_F(PanelsWindowTest, TheCareersGallery_TurnsItsPageWithADragOfTheMouse)
{
    Click("CareerButton");
    Play(0.6);
    Click("CareerPlanesTab");
    Play(0.3);
    ASSERT_EQ(Dump()["career"]["page"], 0);
    EXPECT_EQ(TextOf("CareerPlaneTitle"), "Sparrow");
    const auto gallery = AreaOf("CareerGallery");
    ASSERT_TRUE(gallery);
    const Surface first = Shot("first");

    const engine::Vec2 center = CenterOf("CareerGallery");
    const engine::Vec2 left = center - engine::Vec2{150.0f, 0.0f};
    // The release follows with no time played in between, so the drag still counts as quick.
    DragHeld(center, left, 8);
    Mouse(SDL_MOUSEBUTTONUP, left);
    Play(1.5);
    EXPECT_EQ(Dump()["career"]["page"], 1) << "a quick drag to the left shows the next plane";
    EXPECT_EQ(TextOf("CareerPlaneTitle"), "?") << "not reached yet";
    const Surface second = Shot("second");
    ASSERT_TRUE(first && second);
    const int area = (gallery->x1 - gallery->x0) * (gallery->y1 - gallery->y0);
    // At least a twentieth must change: over 3000 pixels for a 200 by 300 gallery.
    EXPECT_GT(DifferingPixels(first, second, *gallery), area / 20) << "the page on screen changed";

    // Dragged back and held still before the release: it rests on the nearest page.
    const engine::Vec2 right = center + engine::Vec2{300.0f, 0.0f};
    DragHeld(center, right, 12);
    // Half a second without movement separates this release from the quick one above.
    Play(0.5);
    Mouse(SDL_MOUSEBUTTONUP, right);
    Play(1.5);
    EXPECT_EQ(Dump()["career"]["page"], 0);
    EXPECT_EQ(TextOf("CareerPlaneTitle"), "Sparrow");
    // Compared with the very first shot, allowing under a hundredth of the area to differ.
    EXPECT_LT(DifferingPixels(first, Shot("back"), *gallery), area / 100) << "the first page is drawn again";
}

} // namespace
