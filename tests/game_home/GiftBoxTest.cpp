/*
 * Follows a gift box from its appearance on a parking place to the single plane it leaves there.
 * Boxes open by a tap, or by themselves three seconds after the shop closes, and the two ways can
 * meet on the same box. The tests step through those times and read the grid with Layout, where -1
 * is a box holding a level 1 plane and 1 is that plane itself.
 */
#include "HomeSceneFixture.h"

#include "engine/anim/Animator.h"
#include "engine/ui/SpriteRenderer.h"

#include <vector>

namespace hometest {
namespace {

using Vantorel::GiftBox;

class GiftBoxTest : public HomeSceneTest {
protected:
    void SetUp() override { LoadHome(); }
    // Two planes bought in the open shop, then the shop closed with its button.
    void BuyTwoInTheShopAndClose()
    {
        Press("ShopButton");
        ASSERT_TRUE(Home().IsDialogShowed());
        Home().CheckAndSpawnNewPlane(0, true);
        Home().CheckAndSpawnNewPlane(0, true);
        ASSERT_EQ(Layout(), (std::vector<int>{-1, -1, 0, 0}));
        Press("CloseShopButton");
        ASSERT_FALSE(Home().IsDialogShowed());
    }
    // Counts plane objects rather than occupied places, so two planes on one place would show up
    // as 2.
    [[nodiscard]] int PlanesOnGrid() const
    {
        int planes = 0;
        for (const auto* place : Grid().places) {
            planes += PlanesOn(*place);
        }
        return planes;
    }
};

TEST_F(GiftBoxTest, SmallBoxUpToPlaneIndexThreeBigFromFour)
{
    // Indexes 3 and 4 stand on either side of the change in size; 0 and 15 are the ends of the
    // range.
    const struct {
        int index;
        const char* sprite;
    } cases[] = {{0, "box_small"}, {3, "box_small"}, {4, "box_big"}, {15, "box_big"}};
    for (const auto& c : cases) {
        auto* box = Home().SpawnABox(c.index, &Place(1));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetComponent<engine::SpriteRenderer>()->sprite, c.sprite) << c.index;
        EXPECT_EQ(box->parkPlace, &Place(1));
        EXPECT_FALSE(box->opened);
        // The frame completes the removal, so place 1 is free again for the next box.
        world().Destroy(box->Object());
        Frame();
    }
}

TEST_F(GiftBoxTest, ATapOpensOnceAndGivesExactlyOnePlane)
{
    auto* box = Home().SpawnABox(4, &Place(3));
    const engine::Vec3 where = Place(3).Object().Position();
    Tap(where);
    EXPECT_TRUE(box->opened);
    EXPECT_EQ(box->GetComponent<engine::Animator>()->CurrentStateName(), "Open");
    // A second tap while the box is opening must not start another opening.
    Tap(where);
    Advance(0.3);
    EXPECT_EQ(Holds(Place(3)), -5) << "the box stays while it opens";
    Advance(0.3);
    EXPECT_EQ(Holds(Place(3)), 5);
    EXPECT_EQ(PlanesOn(Place(3)), 1);
    // Time for a second plane to turn up, if either tap had caused one.
    Advance(4.0);
    EXPECT_EQ(PlanesOnGrid(), 1);
    EXPECT_EQ(Place(3).Object().ChildCount(), 1) << "the box is gone";
}

TEST_F(GiftBoxTest, ClosingTheShopOpensEveryBoxThreeSecondsLater)
{
    BuyTwoInTheShopAndClose();
    // Just short of three seconds; the 0.1 that follows crosses the mark. The boxes are then
    // opened but still there, and half a second later the planes have replaced them.
    Advance(2.95);
    EXPECT_EQ(Layout(), (std::vector<int>{-1, -1, 0, 0}));
    EXPECT_FALSE(Place(0).GetBox()->opened);
    Advance(0.1);
    EXPECT_TRUE(Place(0).GetBox()->opened);
    EXPECT_TRUE(Place(1).GetBox()->opened);
    Advance(0.5);
    EXPECT_EQ(Layout(), (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(PlanesOnGrid(), 2);
}

TEST_F(GiftBoxTest, ATapBeforeTheAutomaticOpeningLeavesItNothingToDo)
{
    BuyTwoInTheShopAndClose();
    Advance(1.0);
    Tap(Place(0).Object().Position());
    EXPECT_TRUE(Place(0).GetBox()->opened);
    EXPECT_FALSE(Place(1).GetBox()->opened);
    Advance(0.6);
    EXPECT_EQ(Layout(), (std::vector<int>{1, -1, 0, 0}));
    // Now 4.6 seconds after the close: the automatic opening has come at 3 and has found box 0
    // gone and box 1 waiting.
    Advance(3.0);
    EXPECT_EQ(Layout(), (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(PlanesOnGrid(), 2) << "the late automatic opening of the tapped box did nothing";
}

TEST_F(GiftBoxTest, ABoxBoughtWhileTheShopIsOpenWaitsForItToClose)
{
    Press("ShopButton");
    Home().CheckAndSpawnNewPlane(0, true);
    Advance(5.0);
    EXPECT_EQ(Holds(Place(0)), -1);
    EXPECT_FALSE(Place(0).GetBox()->opened);
    // Called by hand, twice, with the shop still open. Both runs reach the same box, and 3.6
    // seconds cover the wait and the opening.
    Grid().OpenGiftBoxes();
    Grid().OpenGiftBoxes();
    Advance(3.6);
    EXPECT_EQ(PlanesOnGrid(), 1) << "two starts, one plane";
}

} // namespace
} // namespace hometest
