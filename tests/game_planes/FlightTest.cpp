/*
 * Flies planes from the runway and checks the slots they take, the pay of each lap and the earning
 * text. A plane that takes off gets a flying copy and stays marked as flying until that copy
 * lands, while its slot is freed at the tap that calls it back. Lap pay is truncated and ignores
 * the boost; the per-second figures round half to even, and the text doubles under a boost.
 * Airline level, slot count and boost are stored outside the runway, so tests set them before
 * starting the scene, refreshing the runway or letting a fixed step notice.
 */
#include "game_planes/HomeField.h"

#include "game/field/HomeController.h"
#include "game/state/prefs/CPlayerPrefs.h"
#include "game/state/CurrencyController.h"
#include "game/state/Utils.h"
#include "framework/CUtils.h"
#include "framework/audio/Music.h"

#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"

#include <climits>

namespace {

using Vantorel::CUtils;
using Vantorel::Music;
using Vantorel::Plane;
using Vantorel::Utils;

class FlightTest : public ::testing::Test, protected HomeField {
protected:
    // A parked plane whose earning per second is exactly `perSecond` (speed 2).
    Plane& PutEarning(int placeIndex, int perSecond)
    {
        Plane& plane = Put(1, placeIndex);
        plane.speed = 2.0f;
        // Earnings are paid per lap. A lap of 28 at speed 2 lasts 14 seconds, so 3 a second means
        // 42 a lap.
        plane.earnings = perSecond * 14;
        return plane;
    }
    // A lap of exactly 28 in place of the scene's track, so that the
    // earnings of these cases fall on halves.
    void UseLapOf28()
    {
        // Four sides of 7 make 28. Registering "Road" again replaces the path that laps are
        // measured by.
        world().Get<engine::Tweens>().RegisterPath("Road", {{{0, 0, 0}, {7, 0, 0}, {7, 7, 0}, {0, 7, 0}, {0, 0, 0}}});
    }
    std::vector<std::string> SlotSprites()
    {
        std::vector<std::string> sprites;
        for (auto* slot : Runway().listSlot) {
            sprites.push_back(slot->GetComponent<engine::SpriteRenderer>()->sprite);
        }
        return sprites;
    }
    // The stored value is the moment the boost ends, so a negative argument puts the end in the
    // past and switches the boost off.
    static void BoostFor(double seconds) { CUtils::SetActionTime("speed_x2", CUtils::GetCurrentTime() + seconds); }
    // Run until the coin balance changes; the game time that took, or -1.
    double UntilPaid(double limit)
    {
        const float before = Balance(COIN);
        const double start = world().GetTime().time;
        // Stepping by single frames keeps the measured time within about a frame of the payment. A
        // change in either direction ends the wait, so nothing else may pay or spend meanwhile.
        while (world().GetTime().time - start < limit) {
            Frame();
            if (Balance(COIN) != before) {
                return world().GetTime().time - start;
            }
        }
        return -1.0;
    }
};

TEST_F(FlightTest, TakeOffCountsTheSlotAndATapCallsTheCopyBackOnce)
{
    StartHome();
    Plane& plane = PutEarning(0, 3);
    Drop(plane, RunwayPosition());
    ASSERT_TRUE(plane.flying);
    ASSERT_EQ(Copies().size(), 1u);
    EXPECT_EQ(Copies()[0]->plane, &plane);
    EXPECT_EQ(plane.flyPlane, Copies()[0]);
    EXPECT_EQ(Runway().numRun, 1);
    EXPECT_EQ(Runway().EarningPerSec(), 3);
    // A new game has two slots and airline level 1, so one slot is taken and one stays free.
    EXPECT_EQ(SlotSprites(), (std::vector<std::string>{"slot_full_1", "slot_empty_1"}));

    Advance(1.0);
    ClearSounds();
    Tap(plane);
    EXPECT_EQ(Runway().numRun, 0) << "the slot is free at the tap, not at landing";
    EXPECT_EQ(Runway().EarningPerSec(), 0);
    ASSERT_EQ(Copies().size(), 1u);
    EXPECT_TRUE(Copies()[0]->returning);
    EXPECT_TRUE(plane.flying);

    Tap(plane);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"return"}) << "a second tap does nothing";
    EXPECT_EQ(Runway().numRun, 0);

    Advance(1.5); // at most ~6 units back at speed 20
    EXPECT_TRUE(Copies().empty());
    EXPECT_FALSE(plane.flying);
    EXPECT_EQ(plane.flyPlane, nullptr);
    EXPECT_FLOAT_EQ(Alpha(plane), 1.0f);
    EXPECT_TRUE(Utils::IsGuideDone()) << "the first landing ends the tutorial";
}

TEST_F(FlightTest, DelayedTakeOffWaitsAndSkipsWhatCannotFly)
{
    StartHome();
    Plane& late = Put(1, 0);
    late.StartFlyInSecond(0.5f);
    Advance(0.45);
    EXPECT_FALSE(late.flying);
    Advance(0.1);
    EXPECT_TRUE(late.flying);

    // More planes saved as flying than slots (a damaged layout): the extra stays parked.
    Plane& second = Put(1, 1);
    Plane& extra = Put(1, 2);
    second.StartFlyInSecond(0.0f);
    // The two planes before this one fill both slots, so its take-off has to be refused without
    // leaving a copy in the air.
    extra.StartFlyInSecond(0.0f);
    Advance(0.1);
    EXPECT_TRUE(second.flying);
    EXPECT_FALSE(extra.flying);
    EXPECT_EQ(Runway().numRun, 2);
    EXPECT_EQ(Copies().size(), 2u);
}

TEST_F(FlightTest, FlyingPlaneCannotBeDragged)
{
    StartHome();
    Plane& plane = Put(1, 0);
    plane.StartFly();
    DragTo(plane, PlacePosition(1));
    // The position is read while the drag is still held; the checks after Lift cover the drop
    // itself.
    ExpectAt(plane.Object().Position(), PlacePosition(0));
    Lift(PlacePosition(1));
    EXPECT_EQ(PlaneOn(0), &plane);
    EXPECT_TRUE(Place(1).IsEmpty());
}

TEST_F(FlightTest, EveryLapPaysOnceAtTheFinishLineAndTheBoostOnlyShortensIt)
{
    // 7 coins at airline 3 (×1.2) is 8.4: 8 coins a lap, boosted or not.
    Utils::SetUnlockedAirlineLevel(3);
    StartHome();
    Plane& plane = Put(1, 0);
    plane.earnings = 7;
    plane.StartFly();

    const double firstLap = UntilPaid(40.0);
    ASSERT_GT(firstLap, 0.0) << "no pay within 40 s";
    EXPECT_EQ(Balance(COIN), 5000.0f + 8.0f);
    auto* goal = Runway().goal->GetComponent<engine::Animator>();
    EXPECT_EQ(goal->CurrentStateName(), "ReachToGoal");

    const double secondLap = UntilPaid(40.0);
    EXPECT_EQ(Balance(COIN), 5000.0f + 16.0f) << "the next lap is armed again";

    BoostFor(1000.0);
    (void)UntilPaid(40.0); // the lap under way keeps its speed
    // By the end of this lap four have been paid: two plain ones, the one under way when the boost
    // began and the boosted one, 4 × 8 = 32 coins.
    const double boostedLap = UntilPaid(40.0);
    EXPECT_EQ(Balance(COIN), 5000.0f + 32.0f) << "the boost never changes the pay";
    EXPECT_NEAR(boostedLap, secondLap / 2.0, 0.2) << "first lap " << firstLap;
}

TEST_F(FlightTest, LapPayIsEarningsTimesTheAirlineMultiplierTruncated)
{
    // The product is cut, not rounded: at level 4, 7 × 1.5 = 10.5 pays 10. Levels 0 and −5 pay
    // like level 1, and 7 and INT_MAX like level 6.
    const std::pair<int, float> table[] = {
        {1, 7.0f}, {2, 7.0f} /* 7.7 */, {3, 8.0f} /* 8.4 */, {4, 10.0f} /* 10.5 */, {5, 14.0f}, {6, 21.0f},
        {0, 7.0f}, {-5, 7.0f}, {7, 21.0f}, {INT_MAX, 21.0f}, // damaged levels clamp into the table
    };
    StartHome();
    Plane& plane = Put(1, 0);
    plane.earnings = 7;
    for (const bool boosted : {false, true}) {
        BoostFor(boosted ? 100.0 : -100.0);
        for (const auto& [airline, pay] : table) {
            Utils::SetUnlockedAirlineLevel(airline);
            const float before = Balance(COIN);
            plane.FinishRound();
            EXPECT_EQ(Balance(COIN) - before, pay) << "airline " << airline << (boosted ? " boosted" : "");
        }
    }
}

// At 10^12 coins a float's step is 131 072: a lap used to pay nothing.
TEST_F(FlightTest, ALapOnATrillionCoinsPaysEveryCoinAndKeepsThemOverARestart)
{
    StartHome();
    Plane& plane = Put(1, 0);
    plane.earnings = 800;
    Utils::SetUnlockedAirlineLevel(1);
    Vantorel::CurrencyController::SetBalance(Vantorel::Currency::Coin, 1.0e12);
    plane.FinishRound();
    // The comparison can be exact because a double holds whole numbers of this size without
    // rounding.
    EXPECT_EQ(Vantorel::CurrencyController::GetBalance(Vantorel::Currency::Coin), 1.0e12 + 800.0);
    // The total counts what was earned, so the balance set by hand is not part of it.
    EXPECT_EQ(Vantorel::CurrencyController::GetTotalEarning(Vantorel::Currency::Coin), 800.0);
    Frame();
    Reopen();
    EXPECT_EQ(Vantorel::CurrencyController::GetBalance(Vantorel::Currency::Coin), 1.0e12 + 800.0);
}

TEST_F(FlightTest, EarningPerSecondIsRoundedHalfToEven)
{
    struct Case {
        int earnings;
        float speed;
        int perSecond;
    };
    // Each figure is earnings × speed / 28: 21 × 2 / 28 = 1.5 rounds to 2, and 35 × 2 / 28 = 2.5
    // also rounds to 2, the even neighbour. The last row goes past the int range and is held at
    // INT_MAX.
    const Case cases[] = {
        {14, 2.0f, 1}, {7, 2.0f, 0} /* 0.5 */, {21, 2.0f, 2} /* 1.5 */, {35, 2.0f, 2} /* 2.5 */,
        {10, 2.0f, 1} /* 0.71 */, {30, 2.1f, 2} /* 2.25 */, {INT_MAX, 100.0f, INT_MAX} /* saturates */,
    };
    StartHome();
    UseLapOf28();
    Plane& plane = Put(1, 0);
    for (const Case& c : cases) {
        plane.earnings = c.earnings;
        plane.speed = c.speed;
        EXPECT_EQ(plane.GetEarningPerSecond(), c.perSecond) << c.earnings << " × " << c.speed;
    }
}

TEST_F(FlightTest, EarningPerSecondCountsTheLengthOfTheTrackALapFlies)
{
    StartHome();
    Plane& plane = Put(1, 0);
    plane.earnings = 20;
    plane.speed = 2.0f;
    auto& tweens = world().Get<engine::Tweens>();
    // The path is 30 + 10 = 40 long and takes 20 seconds at speed 2, so 20 coins a lap make 1 a
    // second, and 60 / 20 gives 3 laps a minute.
    tweens.RegisterPath("Road", {{{0, 0, 0}, {30, 0, 0}, {30, 10, 0}}});
    EXPECT_EQ(plane.GetEarningPerSecond(), 1) << "20 a lap of 40 at 2 a second";
    EXPECT_FLOAT_EQ(plane.LapsPerMinute(), 3.0f);
    // A lap of 10 takes 5 seconds, so the same 20 coins make 4 a second.
    tweens.RegisterPath("Road", {{{0, 0, 0}, {10, 0, 0}}});
    EXPECT_EQ(plane.GetEarningPerSecond(), 4);
    // With no path there is no lap time to divide by, and both figures have to fall to zero.
    tweens.UnregisterPath("Road");
    EXPECT_EQ(plane.GetEarningPerSecond(), 0) << "no track, no lap";
    EXPECT_EQ(plane.LapsPerMinute(), 0.0f);
}

TEST_F(FlightTest, RunwayTextShowsMultiplierAndBoost)
{
    StartHome();
    UseLapOf28();
    EXPECT_EQ(RunwayText(), "0 /second") << "a new game";
    EXPECT_EQ(Runway().listSlot.size(), 2u);

    Utils::SetUnlockedAirlineLevel(3);
    // The runway takes up the new airline level at this call; storing the level is a separate
    // step.
    Runway().UpdateStartGoal();
    Drop(PutEarning(0, 10), RunwayPosition());
    Drop(PutEarning(1, 15), RunwayPosition());
    EXPECT_EQ(Runway().EarningPerSec(), 25);
    // 25 × 1.2 = 30. The multiplier enters with the text, while EarningPerSec stays at 25.
    EXPECT_EQ(RunwayText(), "30 /second");

    BoostFor(100.0);
    Advance(0.05); // the next fixed step notices
    EXPECT_EQ(RunwayText(), "60 /second");
}

TEST_F(FlightTest, AirlineLevelPicksSpritesAndMultiplier)
{
    struct Case {
        int airline;
        const char* suffix;
        const char* text; // 3 per second
    };
    // The text rounds where lap pay truncates: 3 × 1.2 = 3.6 shows as 4. Levels outside 1 to 6
    // take the nearest end, so 0 looks like 1 and 8 like 6.
    const Case cases[] = {
        {1, "1", "3 /second"}, {2, "2", "3 /second"} /* 3.3 */, {3, "3", "4 /second"} /* 3.6 */,
        {4, "4", "4 /second"} /* 4.5, half to even */, {5, "5", "6 /second"}, {6, "6", "9 /second"},
        {0, "1", "3 /second"}, {8, "6", "9 /second"},
    };
    StartHome();
    Drop(PutEarning(0, 3), RunwayPosition());
    for (const Case& c : cases) {
        Utils::SetUnlockedAirlineLevel(c.airline);
        Runway().UpdateStartGoal();
        EXPECT_EQ(Runway().goal->sprite, std::string("goal_") + c.suffix) << c.airline;
        EXPECT_EQ(SlotSprites(), (std::vector<std::string>{std::string("slot_full_") + c.suffix,
                                                           std::string("slot_empty_") + c.suffix}));
        EXPECT_EQ(RunwayText(), c.text) << c.airline;
    }
}

TEST_F(FlightTest, CallingBackAnyOfThreeLeavesTheTwoLowestSlotsLit)
{
    for (int back = 0; back < 3; ++back) {
        SCOPED_TRACE("calling back plane " + std::to_string(back));
        Utils::SetNumOfSlot(3);
        Vantorel::CPlayerPrefs::DeleteKey(Vantorel::HomeController::SAVE_KEY); // the last round's planes were saved
        StartHome();
        std::vector<Plane*> planes;
        for (int i = 0; i < 3; ++i) {
            planes.push_back(&Put(1, i));
            Drop(*planes.back(), RunwayPosition());
        }
        ASSERT_TRUE(Runway().IsFull());
        Tap(*planes[static_cast<std::size_t>(back)]);
        // The lit slots follow the number of planes in the air and not which ones they are: 3 − 1
        // = 2, filled from the first slot.
        EXPECT_EQ(SlotSprites(), (std::vector<std::string>{"slot_full_1", "slot_full_1", "slot_empty_1"}));
        ExpectAt(Runway().listSlot[0]->Object().LocalPosition(), {0.0f, -0.2f});
        ExpectAt(Runway().listSlot[2]->Object().LocalPosition(), {0.0f, 0.2f});
    }
}

TEST_F(FlightTest, BoostCheckSwitchesTextAndMusicOnTheFirstFixedStepAndBack)
{
    // Set before the scene starts, so the first fixed step finds a boost already running.
    BoostFor(2.0);
    StartHome();
    Drop(PutEarning(0, 5), RunwayPosition());
    // The controller started no music: the boost was running.
    Advance(0.6); // past the music fade
    EXPECT_EQ(Music::instance->CurrentType(), Music::Type::SpeedX2);
    EXPECT_TRUE(Runway().hasSpeedX2);
    EXPECT_EQ(RunwayText(), "10 /second");

    // Together with the 0.6 above this runs past the boost's 2 seconds, and the text falls back
    // from 5 × 2 = 10 to 5.
    Advance(2.0);
    EXPECT_FALSE(Runway().hasSpeedX2);
    EXPECT_EQ(RunwayText(), "5 /second");
    EXPECT_EQ(Music::instance->CurrentType(), Music::Type::MainMusic);
}

TEST_F(FlightTest, DamagedSlotCountBuildsAUsableRunway)
{
    // The stored count is held between 0 and 10 when the runway is built: −4 gives no slots and
    // 2000000000 gives 10.
    const std::pair<int, std::size_t> cases[] = {{-4, 0u}, {1, 1u}, {10, 10u}, {2000000000, 10u}};
    for (const auto& [stored, built] : cases) {
        Utils::SetNumOfSlot(stored);
        StartHome();
        EXPECT_EQ(Runway().listSlot.size(), built) << stored;
    }
}

} // namespace
