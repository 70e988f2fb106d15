#include "game_planes/HomeField.h"

#include "game/field/GiftBox.h"
#include "game/field/SaveObject.h"
#include "game/state/prefs/CPlayerPrefs.h"
#include "game/state/Utils.h"

#include "engine/core/Event.h"
#include "engine/persist/Json.h"
#include "engine/persist/PrefStore.h"

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using Vantorel::BoxObject;
using Vantorel::CPlayerPrefs;
using Vantorel::HomeController;
using Vantorel::Plane;
using Vantorel::PlaneObject;
using Vantorel::Utils;

// Level-1 planes on places 0 and 1 and a level-2 plane on place 2, with
// every flush the store makes counted.
class LayoutSaveTest : public ::testing::Test, protected HomeField {
protected:
    void SetUp() override
    {
        Utils::SetReturnedPlane();      // no tutorial hands
        Utils::SetUnlockedPlaneLevel(3); // no new-plane panel after a merge
        StartHome();
        Put(1, 0);
        Put(1, 1);
        Put(2, 2);
        Frame();
        counter = prefs().BeforeFlush().Subscribe([this] { ++flushes; });
    }

    [[nodiscard]] static std::string Saved(std::vector<PlaneObject> planes, std::vector<BoxObject> boxes = {})
    {
        return engine::ToJsonText(Vantorel::SaveObject{std::move(planes), std::move(boxes)});
    }
    [[nodiscard]] static std::string Stored() { return CPlayerPrefs::GetString(HomeController::SAVE_KEY, "<absent>"); }
    // Written and flushed: what the disk holds is what memory holds.
    [[nodiscard]] bool OnDisk() { return !prefs().HasPending() && !prefs().FlushRequested(); }

    int flushes = 0;
    engine::Subscription counter;
};

const PlaneObject L1_AT_0{1, false, 0};
const PlaneObject L1_AT_1{1, false, 1};
const PlaneObject L2_AT_2{2, false, 2};

// The layout is written by hand for speed: it must stay the JSON writer's
// own text, or layouts saved before would no longer compare equal (and a
// field added to the records would be left out).
TEST(LayoutText, IsWhatTheJsonWriterWrites)
{
    const std::vector<Vantorel::SaveObject> layouts = {
        {},
        {{PlaneObject{1, false, 0}}, {}},
        {{PlaneObject{3, true, 11}, PlaneObject{12, false, 2}, PlaneObject{1, true, 0}}, {}},
        {{}, {BoxObject{2, 5}}},
        {{PlaneObject{7, false, 3}}, {BoxObject{1, 0}, BoxObject{40, 9}}},
        {{PlaneObject{INT_MIN, true, INT_MAX}, PlaneObject{-1, false, -20}}, {BoxObject{INT_MAX, INT_MIN}}},
    };
    for (const auto& layout : layouts) {
        const std::string expected = engine::ToJsonText(layout);
        EXPECT_EQ(Vantorel::LayoutText(layout), expected);
        const auto back = engine::FromJsonText<Vantorel::SaveObject>(Vantorel::LayoutText(layout));
        ASSERT_TRUE(back.has_value()) << expected;
        EXPECT_EQ(engine::ToJsonText(*back), expected);
    }
}

TEST_F(LayoutSaveTest, EveryChangeOfTheGridIsOnDiskAtTheEndOfItsFrame)
{
    struct Case {
        const char* change;
        std::function<void()> act;
        std::string layout;
    };
    const Case cases[] = {
        {"a purchase", [this] { Home().OnBuyClick(); },
         Saved({L1_AT_0, L1_AT_1, L2_AT_2, {1, false, 3}})},
        {"a move to an empty place", [this] { Drop(*PlaneOn(2), PlacePosition(3)); },
         Saved({L1_AT_0, L1_AT_1, {2, false, 3}})},
        {"a swap", [this] { Drop(*PlaneOn(0), PlacePosition(2)); },
         Saved({{2, false, 0}, L1_AT_1, {1, false, 2}})},
        {"the start of a merge (saved as its result)",
         [this] { Drop(*PlaneOn(1), PlacePosition(0)); }, Saved({{2, false, 0}, L2_AT_2})},
        {"a sale", [this] { Drop(*PlaneOn(2), BinPosition()); }, Saved({L1_AT_0, L1_AT_1})},
        {"a take-off", [this] { Drop(*PlaneOn(2), RunwayPosition()); },
         Saved({L1_AT_0, L1_AT_1, {2, true, 2}})},
        {"a gift box from the shop", [this] { Home().CheckAndSpawnNewPlane(1, true); },
         Saved({L1_AT_0, L1_AT_1, L2_AT_2}, {{2, 3}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        CPlayerPrefs::DeleteKey(HomeController::SAVE_KEY);
        SetUp(); // a fresh scene with the same three planes
        c.act();
        Frame();
        EXPECT_EQ(Stored(), c.layout);
        EXPECT_TRUE(OnDisk());
    }
}

TEST_F(LayoutSaveTest, ALandingAndAnOpenedBoxAreSavedWhenTheyHappen)
{
    Plane& flyer = *PlaneOn(2);
    Drop(flyer, RunwayPosition());
    Advance(1.0);
    Tap(flyer);
    for (int i = 0; i < 600 && flyer.flying; ++i) {
        Frame();
    }
    ASSERT_FALSE(flyer.flying);
    EXPECT_EQ(Stored(), Saved({L1_AT_0, L1_AT_1, L2_AT_2}));
    EXPECT_TRUE(OnDisk());

    Home().CheckAndSpawnNewPlane(1, true);
    Frame();
    Place(3).GetBox()->OnTap();
    Advance(Vantorel::GiftBox::OPEN_DURATION + 0.05f);
    EXPECT_EQ(Stored(), Saved({L1_AT_0, L1_AT_1, L2_AT_2, {2, false, 3}}));
    EXPECT_TRUE(OnDisk());
}

TEST_F(LayoutSaveTest, APurchaseIsOneFlushCarryingTheCoinsThePriceAndThePlane)
{
    ASSERT_EQ(flushes, 0);
    Home().OnBuyClick();
    EXPECT_EQ(flushes, 0) << "nothing reaches the disk in the middle of the frame";
    Frame();
    EXPECT_EQ(flushes, 1);
    EXPECT_TRUE(OnDisk());

    Reopen(); // what the file holds, as a new process would read it
    EXPECT_FLOAT_EQ(Balance(COIN), 4950.0f);
    EXPECT_EQ(Utils::GetPrice(0), 53);
    EXPECT_EQ(Stored(), Saved({L1_AT_0, L1_AT_1, L2_AT_2, {1, false, 3}}));
}

TEST_F(LayoutSaveTest, FramesThatChangeNothingWriteNothing)
{
    Advance(5.0);
    EXPECT_EQ(flushes, 0);
    EXPECT_FALSE(prefs().HasPending());

    // A drag that ends where it began changes nothing either.
    Drop(*PlaneOn(0), PlacePosition(0));
    Advance(3.0);
    EXPECT_EQ(flushes, 0);
}

TEST_F(LayoutSaveTest, AReloadOfTheSceneBringsBackWhatWasBoughtSinceThePause)
{
    Home().OnBuyClick();
    Frame();
    StartHome(); // no pause or quit in between
    EXPECT_EQ(PlaneOn(3) != nullptr ? PlaneOn(3)->level : 0, 1);
    EXPECT_EQ(PlaneCount(), 4);
}

} // namespace
