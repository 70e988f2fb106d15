/*
 * Checks the geometry of the parking grid and the questions asked of its places: where each one
 * lies after the grid grows, which one a drop point hits, and which counts as empty. Setup loads
 * the home scene, and the tests then work on the grid through its own methods. Place positions are
 * compared relative to the grid, with places 1.2 units apart and centred on it.
 */
#include "HomeSceneFixture.h"

#include "game/state/Utils.h"

#include <cstddef>
#include <vector>

namespace hometest {
namespace {

using engine::Vec3;

class ParkingGridTest : public HomeSceneTest {
protected:
    void SetUp() override { LoadHome(); }
    [[nodiscard]] Vec3 Local(int index) const { return Place(index).Object().LocalPosition(); }
};

void ExpectNear(Vec3 actual, Vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(ParkingGridTest, ANewInstallationHasFourPlacesInASquare)
{
    ASSERT_EQ(Grid().places.size(), 4U);
    const Vec3 expected[] = {{-0.6f, 0.6f}, {0.6f, 0.6f}, {-0.6f, -0.6f}, {0.6f, -0.6f}};
    for (int i = 0; i < 4; ++i) {
        ExpectNear(Local(i), expected[i]);
        EXPECT_EQ(Place(i).GetPlaceIndex(), i);
        EXPECT_EQ(Place(i).Object().Parent(), &Grid().Object());
    }
    EXPECT_EQ(Grid().Object().ChildCount(), 4) << "the grid holds nothing but its places";
}

// Growing place by place re-lays the whole grid; what stands on a place moves with it.
TEST_F(ParkingGridTest, EveryAdditionReLaysTheGrid)
{
    struct Case {
        int count;
        std::vector<Vec3> positions;
    };
    // Up to 8 places these cases use two columns, from 9 on three. An unfilled last row is centred
    // by itself: with 11 places its two stand at -0.6 and 0.6. Four rows put the top one at 1.5 *
    // 1.2 = 1.8. Counts must ascend, since the loop below only adds places.
    const std::vector<Case> cases = {
        {5, {{-0.6f, 1.2f}, {0.6f, 1.2f}, {-0.6f, 0.0f}, {0.6f, 0.0f}, {0.0f, -1.2f}}},
        {8, {{-0.6f, 1.8f}, {0.6f, 1.8f}, {-0.6f, 0.6f}, {0.6f, 0.6f}, {-0.6f, -0.6f}, {0.6f, -0.6f}, {-0.6f, -1.8f}, {0.6f, -1.8f}}},
        {9, {{-1.2f, 1.2f}, {0.0f, 1.2f}, {1.2f, 1.2f}, {-1.2f, 0.0f}, {0.0f, 0.0f}, {1.2f, 0.0f}, {-1.2f, -1.2f}, {0.0f, -1.2f}, {1.2f, -1.2f}}},
        {10, {{-1.2f, 1.8f}, {0.0f, 1.8f}, {1.2f, 1.8f}, {-1.2f, 0.6f}, {0.0f, 0.6f}, {1.2f, 0.6f}, {-1.2f, -0.6f}, {0.0f, -0.6f}, {1.2f, -0.6f}, {0.0f, -1.8f}}},
        {11, {{-1.2f, 1.8f}, {0.0f, 1.8f}, {1.2f, 1.8f}, {-1.2f, 0.6f}, {0.0f, 0.6f}, {1.2f, 0.6f}, {-1.2f, -0.6f}, {0.0f, -0.6f}, {1.2f, -0.6f}, {-0.6f, -1.8f}, {0.6f, -1.8f}}},
    };
    const auto* plane = Home().SpawnAPlane(0, &Place(2), false);
    const Vec3 grid = Grid().Object().Position();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        while (static_cast<int>(Grid().places.size()) < c.count) {
            ASSERT_NE(Grid().SpawnNewPlace(), nullptr);
        }
        Grid().UpdatePlacePosition();
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            ExpectNear(Local(static_cast<int>(i)), c.positions[i]);
            EXPECT_EQ(Place(static_cast<int>(i)).GetPlaceIndex(), static_cast<int>(i));
        }
        // Going from 8 to 9 places, index 2 jumps from the left column to the top right corner, so
        // the plane has to follow from (-0.6, 0.6) to (1.2, 1.2).
        ExpectNear(plane->Object().Position(), grid + c.positions[2]);
    }
}

TEST_F(ParkingGridTest, NearestPlaceIsTheFirstStrictlyWithinHalfAUnit)
{
    // Puts place 2 at exactly the world origin.
    Grid().Object().SetPosition({0.6f, 0.6f, 0.0f});
    // The match must be exact: with any rounding left over, a drop at 0.5 would no longer lie
    // right on the limit.
    ASSERT_EQ(Place(2).Object().Position(), Vec3(0.0f, 0.0f, 0.0f));
    struct Case {
        Vec3 drop;
        int place; // -1: none
    };
    const Case cases[] = {
        {{0.49f, 0.0f}, 2}, {{0.5f, 0.0f}, -1}, {{0.0f, -0.49f}, 2}, {{0.0f, 0.5f}, -1},
        {{0.3f, 0.3f, 7.0f}, 2}, // the drop's depth does not count
        {{1.2f, 1.2f}, 1}, {{3.0f, 3.0f}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drop.x << ", " << c.drop.y << ", " << c.drop.z);
        const ParkingPlace* found = Grid().GetNearestPlace(c.drop);
        EXPECT_EQ(found, c.place < 0 ? nullptr : &Place(c.place));
    }
}

TEST_F(ParkingGridTest, EmptyMeansNoChildAndNoReservation)
{
    Home().SpawnAPlane(0, &Place(0), false);
    Home().SpawnABox(2, &Place(2));
    EXPECT_EQ(Grid().GetEmptyPlace(), &Place(1)) << "[plane, empty, box, empty]";

    Place(1).Reserve(true);
    EXPECT_TRUE(Place(1).IsReserved());
    EXPECT_FALSE(Place(1).IsEmpty());
    // A reserved place has no child, so a null from GetPlane does not mean that the place is free;
    // IsEmpty has to be asked for that.
    EXPECT_EQ(Place(1).GetPlane(), nullptr);
    EXPECT_EQ(Grid().GetEmptyPlace(), &Place(3)) << "a merge's reservation is busy";

    Place(3).Reserve(true);
    EXPECT_EQ(Grid().GetEmptyPlace(), nullptr);
    Place(1).Reserve(false);
    EXPECT_EQ(Grid().GetEmptyPlace(), &Place(1));

    EXPECT_EQ(Grid().GetPlace(-1), nullptr);
    EXPECT_EQ(Grid().GetPlace(4), nullptr);
}

TEST_F(ParkingGridTest, OnlyTheFirstChildCounts)
{
    auto* box = Home().SpawnABox(0, &Place(0));
    auto* plane = Home().SpawnAPlane(1, &Place(0), false);
    EXPECT_EQ(Place(0).GetPlane(), nullptr);
    EXPECT_EQ(Place(0).GetBox(), box);

    // Once the box is on its way out, the plane behind it answers.
    world().Destroy(box->Object());
    // No frame runs after Destroy, so a child marked for removal has to be passed over at once.
    EXPECT_EQ(Place(0).GetBox(), nullptr);
    EXPECT_EQ(Place(0).GetPlane(), plane);
}

TEST_F(ParkingGridTest, ADamagedPlaceCountBuildsABoundedGrid)
{
    for (const int stored : {-3, 0, 1000000}) {
        SCOPED_TRACE(stored);
        // The count is read when the scene is built, so it has to be stored before the load. A
        // stored 0 or -3 gives no places, not the usual four.
        Vantorel::Utils::SetNumOfPlaces(stored);
        LoadHome();
        EXPECT_LE(Grid().places.size(), 30U);
        if (stored <= 0) {
            EXPECT_TRUE(Grid().places.empty());
            EXPECT_EQ(Grid().GetEmptyPlace(), nullptr);
        }
    }
}

} // namespace
} // namespace hometest
