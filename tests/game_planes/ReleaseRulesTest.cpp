/*
 * Drives planes through the real home scene with press, drag and lift, and checks what each
 * release leaves behind: the planes on the places, the runway count, the coin balance, the sounds
 * and the toasts. A table of cases feeds one shared test body, which puts the dragged plane on
 * place 0, arranges place 1 and the runway, notes the state, drops, and compares. The remaining
 * tests cover a dialog that opens during a drag, the rounding of the refund and the tint of the
 * buy button. StartHome has to come before a plane is put or a position is read, because the
 * helpers reach everything through the live scene.
 */
#include "game_planes/HomeField.h"

#include "game/state/Utils.h"

#include "framework/toast/Toast.h"
#include "framework/widgets/CExtension.h"

#include "engine/ui/Image.h"

#include <functional>

#include <ostream>

namespace {

using Vantorel::Plane;

// The dragged plane starts on place 0 of the new 2 × 2 grid; place 1 is the
// neighbour a drop may aim at.
enum class Neighbour { Empty, Box, Parked, Flying };
enum class Target { OwnPlace, Neighbour, Runway, Bin, Nowhere };
enum class Outcome { BackHome, MovedToNeighbour, Swapped, Merging, Flying, Sold };

// One row of the rule table. neighbourLevel is read only for a Parked or Flying neighbour, so the
// other rows pass 0. Sounds and toasts are compared as whole lists in order: an empty list demands
// silence, it does not mean "not checked".
struct ReleaseCase {
    const char* name;
    int level;
    Neighbour neighbour;
    int neighbourLevel;
    bool runwayFull;
    Target target;
    Outcome outcome;
    std::vector<std::string> sounds;
    std::vector<std::string> told = {}; // the toasts that say why a drop was refused
};

// GoogleTest finds this overload by argument lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ReleaseCase& c, std::ostream* out) { *out << c.name; }

class ReleaseRulesTest : public ::testing::TestWithParam<ReleaseCase>, protected HomeField {
protected:
    engine::Vec3 Point(Target target)
    {
        // Off-centre drops, all within reach: the plane must snap to the place.
        switch (target) {
        case Target::OwnPlace: return PlacePosition(0) + engine::Vec3{0.3f, -0.2f};
        case Target::Neighbour: return PlacePosition(1) + engine::Vec3{0.3f, -0.2f};
        case Target::Runway: return RunwayPosition() + engine::Vec3{0.2f, 0.3f};
        case Target::Bin: return BinPosition() + engine::Vec3{-0.3f, 0.2f};
        // A fixed world point meant to hit no target at all; the row that uses it expects the
        // plane back home without a sound or a toast.
        case Target::Nowhere: return {1.5f, -2.6f};
        }
        // Reached only by a value outside the enumerators; it keeps every path returning
        // something.
        return {};
    }
    // Sets up what the drop will meet; the dragged plane must already stand on place 0. A failing
    // ASSERT leaves only this function, so the test body would still carry on after it.
    void Arrange(const ReleaseCase& c)
    {
        switch (c.neighbour) {
        case Neighbour::Empty: break;
        case Neighbour::Box: ASSERT_NE(Home().SpawnABox(0, &Place(1)), nullptr); break;
        case Neighbour::Parked: (void)Put(c.neighbourLevel, 1); break;
        case Neighbour::Flying: Put(c.neighbourLevel, 1).StartFly(); break;
        }
        // Two flying planes fill the runway. They take places 2 and 3, which leaves 0 and 1 to the
        // dragged plane and its neighbour.
        if (c.runwayFull) {
            Put(1, 2).StartFly();
            Put(1, 3).StartFly();
            ASSERT_TRUE(Runway().IsFull());
        }
    }
};

TEST_P(ReleaseRulesTest, FirstRuleThatAppliesDecides)
{
    const ReleaseCase& c = GetParam();
    StartHome();
    Plane& dragged = Put(c.level, 0);
    Arrange(c);
    // Null for an empty place and also for a gift box, so the "untouched" check for those rows
    // compares null with null.
    Plane* neighbour = PlaneOn(1);
    const float coins = Balance(COIN);
    // Flying is checked against this count, not against zero, because the full-runway row begins
    // with two planes in the air.
    const int flyingBefore = Runway().numRun;
    Frame();
    // Drops whatever the arrangement played, such as the take-offs of other planes, so that the
    // history holds only the effects of the drop.
    ClearSounds();
    std::vector<std::string> told;
    // Declared after the vector its callback writes to, so it is destroyed first and cannot write
    // into a dead vector.
    const engine::Subscription toasts = Vantorel::Toast::onShown.Subscribe([&told](const std::string& text) { told.push_back(text); });

    Drop(dragged, Point(c.target));

    EXPECT_EQ(Sounds(), c.sounds);
    EXPECT_EQ(told, c.told);
    switch (c.outcome) {
    case Outcome::BackHome:
        EXPECT_EQ(PlaneOn(0), &dragged);
        ExpectAt(dragged.Object().Position(), PlacePosition(0));
        EXPECT_FALSE(dragged.flying);
        EXPECT_EQ(Runway().numRun, flyingBefore);
        EXPECT_EQ(PlaneOn(1), neighbour) << "the neighbour is untouched";
        break;
    case Outcome::MovedToNeighbour:
        EXPECT_EQ(dragged.parkingPlace, &Place(1));
        EXPECT_EQ(PlaneOn(1), &dragged);
        EXPECT_TRUE(Place(0).IsEmpty());
        ExpectAt(dragged.Object().Position(), PlacePosition(1));
        break;
    case Outcome::Swapped:
        EXPECT_EQ(PlaneOn(1), &dragged);
        EXPECT_EQ(dragged.parkingPlace, &Place(1));
        ExpectAt(dragged.Object().Position(), PlacePosition(1));
        ASSERT_EQ(PlaneOn(0), neighbour);
        EXPECT_EQ(neighbour->parkingPlace, &Place(0));
        Advance(1.0); // 1.2 units at speed × 3
        ExpectAt(neighbour->Object().Position(), PlacePosition(0), "the other plane glides over");
        break;
    case Outcome::Merging:
        EXPECT_EQ(PlaneOn(1), nullptr) << "the target plane goes at once";
        // The merged plane appears only after the delay; the extra 0.1 s keeps the check clear of
        // the exact moment.
        Advance(Plane::MERGE_DELAY + 0.1);
        // Fatal on purpose: the next line dereferences the plane.
        ASSERT_NE(PlaneOn(1), nullptr);
        EXPECT_EQ(PlaneOn(1)->level, c.level + 1);
        EXPECT_TRUE(Place(0).IsEmpty());
        break;
    case Outcome::Flying:
        EXPECT_TRUE(dragged.flying);
        EXPECT_EQ(PlaneOn(0), &dragged) << "a flying plane keeps its place";
        // The plane's own object returns to its place while it flies, drawn at half opacity, so
        // both position and alpha are checked.
        ExpectAt(dragged.Object().Position(), PlacePosition(0));
        EXPECT_EQ(Runway().numRun, flyingBefore + 1);
        EXPECT_FLOAT_EQ(Alpha(dragged), 0.5f);
        break;
    case Outcome::Sold:
        EXPECT_TRUE(Place(0).IsEmpty());
        // Holds only because the sale row has no neighbour and an empty runway; a row that sells
        // beside other planes would need another count.
        EXPECT_EQ(PlaneCount(), 0);
        EXPECT_EQ(Balance(COIN), coins + 25.0f) << "half the level-1 price of 50";
        break;
    }
    // A sale leaves no plane in play, so the reference must not be read after it; a merge is left
    // out as well. Every other outcome has to put the drawing order back to the parked one.
    if (c.outcome != Outcome::Sold && c.outcome != Outcome::Merging) {
        EXPECT_EQ(SortingOrder(dragged), Plane::SORTING_ORDER_PARKED);
    }
}

// The rows show which rule wins. FlyingPlane pairs two level-1 planes, yet the drop is refused and
// not merged; two planes of level 16 swap where two of level 2 merge. Refusals differ too: the box
// only plays a sound, the full runway only shows a toast. The names become test name suffixes, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReleaseRulesTest,
    ::testing::Values(
        ReleaseCase{"OwnPlace", 1, Neighbour::Empty, 0, false, Target::OwnPlace, Outcome::BackHome, {}},
        ReleaseCase{"EmptyPlace", 1, Neighbour::Empty, 0, false, Target::Neighbour, Outcome::MovedToNeighbour, {}},
        ReleaseCase{"GiftBox", 1, Neighbour::Box, 0, false, Target::Neighbour, Outcome::BackHome, {"unswap"}},
        ReleaseCase{"FlyingPlane", 1, Neighbour::Flying, 1, false, Target::Neighbour, Outcome::BackHome, {"unswap"},
                    {"That plane is flying!"}},
        ReleaseCase{"DifferentLevels", 1, Neighbour::Parked, 3, false, Target::Neighbour, Outcome::Swapped, {}},
        ReleaseCase{"EqualLevels", 2, Neighbour::Parked, 2, false, Target::Neighbour, Outcome::Merging, {"merge_new"}},
        ReleaseCase{"HighestLevel", 16, Neighbour::Parked, 16, false, Target::Neighbour, Outcome::Swapped, {}},
        ReleaseCase{"RunwayFree", 1, Neighbour::Empty, 0, false, Target::Runway, Outcome::Flying, {"start"}},
        ReleaseCase{"RunwayFull", 1, Neighbour::Empty, 0, true, Target::Runway, Outcome::BackHome, {}, {"The runway is full!"}},
        ReleaseCase{"Bin", 1, Neighbour::Empty, 0, false, Target::Bin, Outcome::Sold, {"goal"}},
        ReleaseCase{"Nowhere", 1, Neighbour::Empty, 0, false, Target::Nowhere, Outcome::BackHome, {}}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

// Has no SetUp: each test calls StartHome itself, so it can seed the store first.
class ReleaseTest : public ::testing::Test, protected HomeField {};

TEST_F(ReleaseTest, DialogOpenedDuringADragFreezesTheRelease)
{
    StartHome();
    Plane& dragged = Put(1, 0);
    const engine::Vec3 over = PlacePosition(1);
    DragTo(dragged, over);
    // Proves that the drag raised the order; without it the same check after the release would say
    // nothing about a missing reset.
    ASSERT_EQ(SortingOrder(dragged), Plane::SORTING_ORDER_DRAGGED);
    Home().ShowSpeedX2Dialog();
    ClearSounds();

    Lift(over);

    EXPECT_EQ(PlaneOn(0), &dragged) << "no move";
    EXPECT_TRUE(Place(1).IsEmpty());
    ExpectAt(dragged.Object().Position(), over, "stays where it is drawn");
    EXPECT_EQ(SortingOrder(dragged), Plane::SORTING_ORDER_DRAGGED) << "not even the order is reset";
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(ReleaseTest, DragStopsFollowingWhenADialogOpens)
{
    StartHome();
    Plane& plane = Put(1, 0);
    DragTo(plane, PlacePosition(1));
    Home().ShowMergeNewPlane(0);
    // The pointer moves on to place 3 while the dialog is open, and the frame lets the scene
    // handle that move. The plane has to stay at place 1, where the drag had brought it.
    world().GetInput().PointerMove(Screen(PlacePosition(3)));
    Frame();
    ExpectAt(plane.Object().Position(), PlacePosition(1));
}

struct RefundCase {
    int level;
    int price;
    float refund;
};

TEST_F(ReleaseTest, BinRefundsHalfTheCurrentPriceRoundedHalfToEven)
{
    const RefundCase cases[] = {
        {1, 25, 12.0f},  // 12.5 → 12
        {1, 27, 14.0f},  // 13.5 → 14
        {1, 50, 25.0f},
        {3, 1801, 900.0f}, // the price of the plane's own index, level − 1
    };
    StartHome();
    // Each round puts its plane on place 0 again, which works only because the sale before it
    // emptied the place.
    for (const RefundCase& c : cases) {
        // Prices are indexed from zero, so a level-3 plane uses index 2. The price is set before
        // the drop because the refund follows the price at the time of the sale: 1801 / 2 = 900.5
        // goes to the even 900.
        Vantorel::Utils::SetPrice(c.level - 1, c.price);
        Plane& plane = Put(c.level, 0);
        const float before = Balance(COIN);
        Drop(plane, BinPosition());
        EXPECT_EQ(Balance(COIN) - before, c.refund) << "price " << c.price;
        EXPECT_TRUE(Place(0).IsEmpty());
    }
}

// The buy button's look keeps what it last worked out until the store or the
// free place moves: each change must show within the step after it, also a
// place freed only when the plane on it is destroyed at a frame's end.
TEST_F(ReleaseTest, TheBuyButtonsLook_FollowsEachChangeWithinAStep)
{
    // The steps share one scene and run in order, each starting from what the one before left, so
    // they cannot be reordered or run alone.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool dimmed;
    };
    Vantorel::Utils::SetUnlockedPlaneLevel(2); // no "New plane!" panel over the button after the merge
    StartHome();                               // four places
    const Step steps[] = {
        {"a balance below the price", [] { Vantorel::CurrencyController::SetBalance(COIN, 10.0f); }, true},
        {"a balance that covers it", [] { Vantorel::CurrencyController::SetBalance(COIN, 5000.0f); }, false},
        {"the purchase that fills the grid",
         [this] {
             // Three planes are put directly and the fourth is bought with the button, so the look
             // must react to a purchase that takes the last of the four places.
             Put(1, 0);
             Put(1, 1);
             Put(1, 2);
             Press("BuyButton");
         },
         true},
        {"a merge: both places wait for the merged plane", [this] { Drop(*PlaneOn(0), PlacePosition(1)); }, true},
        {"the merged plane stands, its partner's place free", [this] { Advance(Plane::MERGE_DELAY); }, false},
        {"a purchase fills the grid again", [this] { Press("BuyButton"); }, true},
        {"a plane sold", [this] { Drop(*PlaneOn(2), BinPosition()); }, false},
        {"a price raised past the balance",
         [] { Vantorel::Utils::SetPrice(Vantorel::Utils::GetCurrentPlaneIndex(), 1000000); }, true},
    };
    const auto* look = Named("BuyButton").GetComponent<engine::Image>();
    ASSERT_NE(look, nullptr);
    // Traced through the grid: four planes fill it, the merge leaves three and one free place, a
    // purchase fills it again, and the sale frees a place. The last step keeps that place free and
    // dims the button by price alone.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        Advance(0.1); // a fixed step
        // Comparing two booleans checks both directions: the tint must be there when dimmed is
        // true and gone when it is false.
        EXPECT_EQ(look->color == Vantorel::CExtension::REFUSED_TINT, step.dimmed);
    }
}

} // namespace
