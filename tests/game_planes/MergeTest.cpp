/*
 * Plays merges on the real home scene by dropping one plane on another of equal level, then checks
 * the places, planes, sounds, panel and stored values that result. A merge has two phases: the
 * drop removes the target plane, hides the dragged one and reserves both places, and half a second
 * later the merged plane appears on the target place. The tests act inside that gap (buying,
 * dropping, pausing, destroying) or wait it out with Advance(). Values kept in the store, such as
 * the unlocked level, are set before the drop that depends on them, because they decide whether
 * the new-plane panel opens over the field.
 */
#include "game_planes/HomeField.h"

#include "game/field/MergePlane.h"
#include "game/state/prefs/CPlayerPrefs.h"
#include "game/state/Utils.h"

#include "engine/ui/Image.h"

namespace {

using Vantorel::Plane;
using Vantorel::Utils;

class MergeTest : public ::testing::Test, protected HomeField {};

TEST_F(MergeTest, MergedPlaneAppearsAfterHalfASecondAndBothPlacesStayBusy)
{
    Utils::SetUnlockedPlaneLevel(2); // no new-plane panel in the way of the drops below
    StartHome();
    (void)Put(1, 0);
    Plane& dragged = Put(1, 1);
    Drop(dragged, PlacePosition(0));
    // Drop() runs four frames, so this clock reading comes shortly after the merge began; the
    // waits below are measured from it.
    const double merged = world().GetTime().time;

    // Place 0 lost its plane, place 1 holds the invisible dragged one: neither
    // may take anything until the merged plane exists.
    EXPECT_EQ(PlaneOn(0), nullptr);
    EXPECT_FALSE(Place(0).IsEmpty());
    EXPECT_FALSE(Place(1).IsEmpty());
    EXPECT_FALSE(dragged.GetComponent<engine::SpriteRenderer>()->IsEnabled());

    // Places 0 and 1 both count as taken, so the purchase has to land on place 2.
    Home().OnBuyClick();
    Frame();
    ASSERT_NE(PlaneOn(2), nullptr) << "the purchase during the merge goes to the next free place";
    EXPECT_EQ(PlaneOn(2)->level, 1);

    // Level 1 like the two merging planes, so these drops bounce because of the merge and not
    // because of a level difference.
    Plane& late = Put(1, 3);
    ClearSounds();
    Drop(late, PlacePosition(0));
    EXPECT_EQ(PlaneOn(3), &late) << "a drop on the merge target bounces";
    EXPECT_EQ(Sounds(), std::vector<std::string>{"unswap"});
    Drop(late, PlacePosition(1));
    EXPECT_EQ(PlaneOn(3), &late) << "so does a drop on the merging plane";

    // The purchase and the two drops have already used up frames, so only the rest of the 0.45 s
    // is waited. The next 0.1 s then crosses the 0.5 s mark.
    const double elapsed = world().GetTime().time - merged;
    ASSERT_LT(elapsed, 0.45);
    Advance(0.45 - elapsed);
    EXPECT_EQ(PlaneOn(0), nullptr) << "not before 0.5 s";
    EXPECT_TRUE(Place(0).IsReserved());
    Advance(0.1);
    ASSERT_NE(PlaneOn(0), nullptr);
    EXPECT_EQ(PlaneOn(0)->level, 2);
    EXPECT_EQ(PlaneOn(0)->parkingPlace, &Place(0));
    EXPECT_FALSE(Place(0).IsReserved());
    EXPECT_FALSE(Place(1).IsReserved());
    EXPECT_TRUE(Place(1).IsEmpty());
    // The merged plane on place 0, the bought one on place 2 and the late one on place 3; the
    // dragged plane is gone.
    EXPECT_EQ(PlaneCount(), 3);
}

TEST_F(MergeTest, MergingPlaneCannotBePickedUpAgain)
{
    StartHome();
    (void)Put(1, 0);
    Plane& dragged = Put(1, 1);
    Drop(dragged, PlacePosition(0));
    // The invisible plane still sits over place 0; a drag there must not move it.
    Drop(dragged, PlacePosition(3));
    // Longer than the merge delay of 0.5 s, so the merged plane must exist by now, and on the
    // first target.
    Advance(0.6);
    ASSERT_NE(PlaneOn(0), nullptr);
    EXPECT_EQ(PlaneOn(0)->level, 2);
    EXPECT_TRUE(Place(3).IsEmpty());
}

TEST_F(MergeTest, AppEndingDuringTheMergeKeepsTheMergedPlane)
{
    Utils::SetUnlockedPlaneLevel(2);
    StartHome();
    (void)Put(3, 2);
    (void)Put(1, 0);
    Plane& dragged = Put(1, 1);
    Drop(dragged, PlacePosition(0));
    ASSERT_TRUE(dragged.IsMerging());

    // The saved text already holds the level-2 result on place 0 and nothing for place 1, although
    // that plane has not been spawned yet.
    world().Pause(true); // the save of a pause, and then the app is gone
    EXPECT_EQ(Vantorel::CPlayerPrefs::GetString(Vantorel::HomeController::SAVE_KEY),
              R"({"listPlanes":[{"level":2,"flying":false,"parkingIndex":0},)"
              R"({"level":3,"flying":false,"parkingIndex":2}],"listBoxes":[]})");

    // Builds the scene again from the store in the middle of the delay, so the merged plane can
    // only come from the saved layout and not from the pending merge.
    StartHome();
    ASSERT_NE(PlaneOn(0), nullptr);
    EXPECT_EQ(PlaneOn(0)->level, 2);
    EXPECT_TRUE(Place(1).IsEmpty());
    EXPECT_EQ(PlaneOn(2)->level, 3);
    EXPECT_EQ(PlaneCount(), 2);
}

TEST_F(MergeTest, ReservationsAreFreedWhenTheMergingPlaneGoesFirst)
{
    StartHome();
    (void)Put(1, 0);
    Plane& dragged = Put(1, 1);
    Drop(dragged, PlacePosition(0));
    ASSERT_TRUE(Place(0).IsReserved());
    // The dragged plane belongs to place 1 but also holds the reservation of place 0, so its end
    // has to release both.
    world().Destroy(dragged.Object());
    Frame();
    EXPECT_FALSE(Place(0).IsReserved());
    EXPECT_FALSE(Place(1).IsReserved());
    EXPECT_TRUE(Place(0).IsEmpty());
    Advance(1.0);
    EXPECT_TRUE(Place(0).IsEmpty()) << "the dropped task spawns nothing";
}

// A merge of two planes of `level` gives level + 1, which is new when it exceeds `storedUnlocked`:
// 3 with 3 stored gives 4 > 3 and opens the panel, 3 with 4 stored does not.
struct UnlockCase {
    int level;
    int storedUnlocked;
    bool newLevel;
};

TEST_F(MergeTest, ReachingANewLevelOpensThePanelOtherwiseOnlyTheMergeSound)
{
    const UnlockCase cases[] = {
        {1, 1, true},  // the default: the first level-2 plane
        {3, 3, true},
        {3, 2, true},  // a stored level below (older data) still unlocks
        {3, 4, false}, // already reached
        {3, 9, false},
    };
    StartHome();
    for (const UnlockCase& c : cases) {
        Utils::SetUnlockedPlaneLevel(c.storedUnlocked);
        Utils::SetXPPoint(0); // no level-up panel in between
        (void)Put(c.level, 0);
        Plane& dragged = Put(c.level, 1);
        ClearSounds();
        Drop(dragged, PlacePosition(0));

        auto* panel = Home().mergePlane;
        EXPECT_EQ(panel->Object().ActiveSelf(), c.newLevel) << "level " << c.level << " unlocked " << c.storedUnlocked;
        EXPECT_EQ(Sounds(), std::vector<std::string>{c.newLevel ? "merge_new" : "merge"});
        // A new level raises the stored value to exactly the merged level, even from 2 to 4;
        // otherwise the stored value stays, so 9 is not lowered to 4.
        EXPECT_EQ(Utils::GetUnlockedPlaneLevel(), c.newLevel ? c.level + 1 : c.storedUnlocked);
        if (c.newLevel) {
            // Plane index L − 1 merged into index L.
            EXPECT_EQ(panel->left->sprite, panel->showSprites[static_cast<std::size_t>(c.level - 1)]);
            EXPECT_EQ(panel->right->sprite, panel->showSprites[static_cast<std::size_t>(c.level - 1)]);
            EXPECT_EQ(panel->hide->sprite, panel->hideSprites[static_cast<std::size_t>(c.level)]);
            EXPECT_EQ(panel->center->sprite, panel->showSprites[static_cast<std::size_t>(c.level)]);
            // An open panel stops dragging, so it has to be closed before the next case drops its
            // planes.
            Home().CloseMergePlane();
        }
        // Let the merged plane appear, then remove it, so that places 0 and 1 are free for the
        // next case.
        Advance(0.6);
        world().Destroy(PlaneOn(0)->Object());
        Frame();
    }
}

TEST_F(MergeTest, MergePanelIgnoresIndexesItHasNoSpritesFor)
{
    StartHome();
    auto* panel = Home().mergePlane;
    // The last valid index has a picture of its own but none after it, so only the centre picture
    // has nothing to change to.
    Home().ShowMergeNewPlane(static_cast<int>(panel->showSprites.size()) - 1);
    EXPECT_EQ(panel->left->sprite, panel->showSprites.back());
    EXPECT_EQ(panel->center->sprite, "plane_01") << "no next kind: the picture keeps its look";
    Home().ShowMergeNewPlane(-3);
    Home().ShowMergeNewPlane(2147483647);
    EXPECT_EQ(panel->left->sprite, panel->showSprites.back());
}

TEST_F(MergeTest, ExperienceIsOnePointFivePowerLevelTruncated)
{
    // Fractions are cut off, not rounded: 1.5^5 = 7.59 gives 7 and 1.5^10 = 57.67 gives 57.
    const std::pair<int, int> table[] = {{1, 1}, {2, 2}, {3, 3}, {4, 5}, {5, 7}, {6, 11}, {10, 57}, {20, 3325}};
    for (const auto& [level, points] : table) {
        EXPECT_EQ(Plane::MergeExperience(level), points) << "level " << level;
    }
    // 1.5^100000 is far beyond an int, so the result stops at the largest one instead of
    // overflowing.
    EXPECT_EQ(Plane::MergeExperience(100000), 2147483647) << "saturates";

    StartHome();
    (void)Put(5, 0);
    Plane& dragged = Put(5, 1);
    Drop(dragged, PlacePosition(0));
    // The points follow the level of the planes merged (5 gives 7), not that of the result (6
    // would give 11), and are there without waiting for the merged plane.
    EXPECT_EQ(Utils::GetXPPoint(), 7);
    EXPECT_EQ(Utils::GetPlayerLevel(), 1);
}

} // namespace
