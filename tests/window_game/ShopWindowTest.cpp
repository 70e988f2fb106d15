/*
 * Tests the shop in its window: that the plane list is cut off at its viewport in every scroll
 * state tried, and that a bought box waits for the shop to close. SetUp leaves the shop open, so
 * both tests begin inside it. Scrolling comes from script commands for swipes and from held mouse
 * drags where the list must stay stretched while it is measured.
 */
#include "WindowPlay.h"

#include "game/field/GiftBox.h"
#include "game/field/HomeController.h"
#include "game/field/ParkingManager.h"
#include "game/field/ParkingPlace.h"
#include "game/field/Plane.h"
#include "game/state/CurrencyController.h"

#include "engine/ui/ScrollRect.h"

namespace {

using namespace windowtest;

// The shop in the window: its plane list scrolled with the finger, drawn
// only inside its viewport, and a box bought in it.
class ShopWindowTest : public WindowGameTest {
protected:
    void SetUp() override
    {
        WindowGameTest::SetUp();
        StartGame(1, 0.0);
        Play(0.3);
        Click("ShopButton");
        Play(0.6); // the panel has grown in
    }

    engine::ScrollRect& List() { return *World().Find("ShopPlaneScroll")->GetComponent<engine::ScrollRect>(); }

    // The rows' pixels lie inside the viewport and reach its edge, where it cuts them.
    void ExpectRowsClipped(const std::string& moment)
    {
        SCOPED_TRACE(moment);
        const auto viewport = AreaOf("ShopPlaneScroll");
        ASSERT_TRUE(viewport);
        // The area comes from the scroll object and the drawn pixels from the list inside it, so a
        // row that escapes the clipping widens these bounds beyond the viewport.
        const Footprint rows = FootprintOf("ShopPlaneList");
        EXPECT_GT(rows.pixels, (viewport->x1 - viewport->x0) * (viewport->y1 - viewport->y0) / 10) << "rows are drawn";
        EXPECT_TRUE(rows.bounds.Inside(*viewport))
            << "rows drawn at " << rows.bounds.x0 << "," << rows.bounds.y0 << " to " << rows.bounds.x1 << ","
            << rows.bounds.y1 << ", the viewport is " << viewport->x0 << "," << viewport->y0 << " to " << viewport->x1
            << "," << viewport->y1;
        // One edge is enough, within 8 pixels: when the list is pulled past its top a gap opens
        // above the first row, and only the lower edge still cuts the rows.
        EXPECT_TRUE(rows.bounds.y0 <= viewport->y0 + 8 || rows.bounds.y1 >= viewport->y1 - 8)
            << "the list is longer than the viewport: an edge cuts it";
    }
};

TEST_F(ShopWindowTest, ThePlaneList_IsDrawnOnlyInsideItsViewport_AtRestGlidingAndPulledPastItsEnd)
{
    ExpectRowsClipped("at rest");
    // The normalized position is 1 at the top and falls towards the end of the list, so scrolling
    // on must give a smaller number.
    const float top = List().VerticalNormalizedPosition();

    Run("scroll ShopPlaneScroll 0 -300"); // a fast swipe up: the list glides on
    // A speed other than zero confirms that the list is still moving when its clipping is checked
    // next.
    EXPECT_NE(List().velocity.y, 0.0f);
    ExpectRowsClipped("gliding");
    Play(1.0);
    EXPECT_LT(List().VerticalNormalizedPosition(), top) << "the list moved towards its end";
    ExpectRowsClipped("after the glide");

    // The mouse holds the list pulled down past its first row.
    Run("scroll ShopPlaneScroll 0 5000");
    // Lets the list settle at its first row, so that the drag below starts from the top and
    // stretches it.
    Play(1.0);
    const engine::Vec2 center = CenterOf("ShopPlaneScroll");
    DragHeld(center, center + engine::Vec2{0.0f, 200.0f}, 10);
    EXPECT_GT(List().VerticalNormalizedPosition(), 1.0f) << "stretched past the top";
    ExpectRowsClipped("pulled past the top");
    // Released at the point where the drag ended, so the release itself adds no movement.
    Mouse(SDL_MOUSEBUTTONUP, center + engine::Vec2{0.0f, 200.0f});
    Play(1.0);
    EXPECT_NEAR(List().VerticalNormalizedPosition(), 1.0f, 0.01f) << "and sprung back";
}

TEST_F(ShopWindowTest, ABoxBoughtInTheShop_OpensOnceTheShopCloses)
{
    auto* place = Vantorel::HomeController::instance->parkingManager->GetPlace(0);
    ASSERT_NE(place, nullptr);
    const float coins = Vantorel::CurrencyController::GetBalance(0);
    Click("PlaneBuy0");
    EXPECT_LT(Vantorel::CurrencyController::GetBalance(0), coins) << "bought";
    ASSERT_NE(place->GetBox(), nullptr);
    // As long as the 0.5 and 3.5 seconds played after closing, in which the box does open; so it
    // is the open shop that holds it back, not too short a wait.
    Play(4.0);
    // Asked again because the box may have gone during the wait, and the next line reads from it.
    ASSERT_NE(place->GetBox(), nullptr);
    EXPECT_FALSE(place->GetBox()->opened) << "closed while the shop is open";

    Click("CloseShopButton");
    Play(0.5);
    ASSERT_NE(place->GetBox(), nullptr);
    EXPECT_GT(FootprintOf(place->GetBox()->Object()).pixels, 100) << "the box is drawn on its place";
    Play(3.5);
    EXPECT_EQ(place->GetBox(), nullptr) << "it opened by itself";
    ASSERT_NE(place->GetPlane(), nullptr);
    EXPECT_GT(FootprintOf(place->GetPlane()->Object()).pixels, 100) << "and its plane is drawn";
}

} // namespace
