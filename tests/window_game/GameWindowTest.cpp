/*
 * Drives the game from the title to the home scene with mouse clicks and checks a bought plane and
 * a resized window. The home objects are looked up only after the scene change has been played out
 * and asserted, since they belong to the scene that Play leads to.
 */
#include "WindowPlay.h"

#include "game/field/HomeController.h"
#include "game/field/ParkingManager.h"
#include "game/field/ParkingPlace.h"

namespace {

using namespace windowtest;

// The game in a real (offscreen) window, played with the mouse as a finger.
class GameWindowTest : public WindowGameTest {
protected:
    void SetUp() override
    {
        WindowGameTest::SetUp();
        StartGame(0, 0.0); // the app starts at the title
    }
};

TEST_F(GameWindowTest, TitleLeadsHome_AndABoughtPlaneIsDrawnOnTheFirstPlace)
{
    Play(0.5);
    EXPECT_EQ(World().ActiveSceneIndex(), 0);
    Click("PlayButton");
    Play(1.5); // fade out, load, fade in
    ASSERT_EQ(World().ActiveSceneIndex(), 1);
    ASSERT_NE(Vantorel::HomeController::instance, nullptr);

    auto* place = Vantorel::HomeController::instance->parkingManager->GetPlace(0);
    ASSERT_NE(place, nullptr);
    // The place's world position is turned into window pixels, so the shots can be compared just
    // where the plane should appear.
    const auto at = engine::Camera::Main(World())->WorldToScreen(place->Object().Position());
    const auto before = Shot("before");
    Click("BuyButton");
    Play(1.0);
    const auto after = Shot("after");
    ASSERT_TRUE(before && after);
    ASSERT_NE(place->GetPlane(), nullptr);
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(at.y);
    // The square reaches 12 pixels to each side of the centre, 25 by 25 in all. The limit of 37500
    // comes to an average change of 20 in each of three colour channels.
    EXPECT_GT(Difference(before, after, {x - 12, y - 12, x + 13, y + 13}), 25 * 25 * 3 * 20)
        << "the pixels of the first place changed";
}

TEST_F(GameWindowTest, ResizedWindow_RefitsTheHomeScene)
{
    Click("PlayButton");
    Play(1.5);
    ASSERT_EQ(World().ActiveSceneIndex(), 1);
    window->SetSize(500, 1100); // a tall phone
    Play(0.2);
    auto* camera = engine::Camera::Main(World());
    ASSERT_NE(camera, nullptr);
    // Keeping a half width of 3.6 in a window of 500 by 1100 takes a half height of 3.6 * 1100 /
    // 500 = 7.92, well over 6.4.
    EXPECT_GT(camera->orthographicSize, 6.4f) << "extra world shows above and below";
    EXPECT_NEAR(camera->HalfWidth(), 3.6f, 0.05f) << "the full design width stays visible";
}

} // namespace
