/*
 * Checks the timed boost bought with rubies: its cost and length, the panel's text and bar, the
 * button's countdown, and what remains when the clock is set back. The base fixture builds the
 * panel and the button by hand and hands the button to the runway, which switches it on fixed
 * steps. The tests set a balance or an end time, then buy, show the panel or move the clock, and
 * read the widgets or the time left. The derived clock fixture reuses all this and adds store
 * flushes and a reopening of the store.
 */
#include "PanelWorld.h"

#include "game/progression/GameTables.h"
#include "game/progression/SpeedButton.h"
#include "game/progression/SpeedX2Dialog.h"
#include "game/state/Utils.h"

#include "framework/CUtils.h"
#include "framework/widgets/CExtension.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <climits>

namespace {

using Vantorel::CUtils;
using Vantorel::SpeedButton;
using Vantorel::SpeedX2Dialog;
using Vantorel::Utils;

constexpr int RUBY = 2;

// The boost panel (time text and bar) and the home screen's boost button
// (icon and countdown), the button watched by the runway.
class BoostTest : public paneltest::PanelWorld {
protected:
    // Builds only the parts that these tests read. The panel's price label stays unset here, and
    // the one test that needs it adds it.
    BoostTest()
    {
        auto& panel = Panel("SpeedX2Dialog");
        dialog = &panel.AddComponent<SpeedX2Dialog>();
        dialog->timer = &TextOn(panel, "Timer");
        // The bar as the panel lays it out: a 485 x 39 track, its fill inside.
        auto& track = world().CreateObject("Track", &panel);
        track.AddComponent<engine::RectTransform>().SetSize({485.0f, 39.0f});
        auto& bar = world().CreateObject("Bar", &track);
        bar.AddComponent<engine::RectTransform>().SetSize({0.0f, 39.0f});
        dialog->progress = &bar.AddComponent<engine::Image>();

        auto& buttonObject = Panel("BoostButton");
        button = &buttonObject.AddComponent<SpeedButton>();
        button->speedIcon = &world().CreateObject("Icon", &buttonObject);
        button->speedTimeTxt = &TextOn(buttonObject, "Time");
        // Lets the runway switch the button as the boost starts and ends; a test that wants to
        // switch it by hand must clear this pointer first.
        runway->speedBtn = button;
    }

    [[nodiscard]] std::string Timer() const { return dialog->timer->text; }
    // The size of the fill, not of the track: x grows with the time left up to 485, and y has to
    // stay 39.
    [[nodiscard]] engine::Vec2 Bar() const { return dialog->progress->GetComponent<engine::RectTransform>()->Size(); }

    SpeedX2Dialog* dialog = nullptr;
    SpeedButton* button = nullptr;
};

// Purchases add up: 2 × 120 s = 240 s, shown as 04:00, for 2 × 3 of the 10 rubies. The bar is full
// at 960 s, so 240 s fill a quarter of it, 121.25 of 485.
TEST_F(BoostTest, TwoPurchasesInARow_LeaveFourMinutes_AndAQuarterBar)
{
    SetBalance(RUBY, 10.0f);
    dialog->BuySpeedX2();
    dialog->BuySpeedX2();
    EXPECT_EQ(Timer(), "04:00");
    EXPECT_FLOAT_EQ(Bar().x, 485.0f * 240.0f / 960.0f);
    EXPECT_FLOAT_EQ(Bar().y, 39.0f);
    EXPECT_EQ(Balance(RUBY), 4.0f);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(BoostTest, ThePanelSaysTheTermsOfTheDataFile)
{
    struct Case {
        int rubies;
        int seconds;
        const char* text;
    };
    const Case cases[] = {
        {3, 120, "3 rubies for 2 more minutes"},
        {1, 60, "1 ruby for 1 more minute"},
        {5, 90, "5 rubies for 90 more seconds"},
    };
    auto& priceObject = world().CreateObject("Price", &dialog->Object());
    dialog->price = &priceObject.AddComponent<engine::Text>();
    // A copy of the table, taken before the loop changes the terms, so the last line can put it
    // back.
    const Vantorel::EconomyTable shipped = Vantorel::GameTables::Economy().Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Vantorel::EconomyTable terms = shipped;
        terms.boost.rubies = c.rubies;
        terms.boost.seconds = c.seconds;
        Vantorel::GameTables::Economy().Set(terms);
        // The terms are set before the panel is shown, since showing it has to write the new text.
        dialog->ShowDialog();
        EXPECT_EQ(dialog->price->text, c.text);
        SetBalance(RUBY, 10.0f);
        // Ends the boost of the case before. Otherwise the times would add up, and the 60 s case
        // would show 03:00 after the 120 s one.
        Utils::SetSpeedX2RemainingTime(0.0f);
        dialog->BuySpeedX2();
        EXPECT_EQ(Balance(RUBY), 10.0f - static_cast<float>(c.rubies));
        EXPECT_EQ(Timer(), Vantorel::CExtension::MinutesSeconds(c.seconds));
    }
    // The table outlives this test, so changed terms would leak into later ones. The loop uses
    // only EXPECT checks, which do not return early, so a failed check still reaches this line.
    Vantorel::GameTables::Economy().Set(shipped);
}

// 120 s less the 30 that passed leaves 90, and another 120 makes 210 s, or 03:30.
TEST_F(BoostTest, APurchaseThirtySecondsAfterAnother_LeavesThreeAndAHalfMinutes)
{
    SetBalance(RUBY, 6.0f);
    dialog->BuySpeedX2();
    Advance(30.0);
    dialog->BuySpeedX2();
    EXPECT_EQ(Timer(), "03:30");
}

TEST_F(BoostTest, APurchaseAfterTheBoostEnded_StartsTwoMinutesFromNow)
{
    SetBalance(RUBY, 3.0f);
    // The end time lies 500 s in the past. Adding 120 s to it would still give a finished boost,
    // so the purchase must count from now.
    BoostEndsIn(-500.0);
    dialog->BuySpeedX2();
    EXPECT_EQ(Timer(), "02:00");
    EXPECT_EQ(Balance(RUBY), 0.0f) << "a balance equal to the cost is enough";
    EXPECT_TRUE(Utils::IsSpeedX2());
}

TEST_F(BoostTest, TooFewRubies_ShowTheToast_AndChangeNothing)
{
    SetBalance(RUBY, 2.9f);
    dialog->BuySpeedX2();
    EXPECT_EQ(toasts, (std::vector<std::string>{"Not enough rubies!"}));
    EXPECT_EQ(Balance(RUBY), 2.9f);
    EXPECT_FALSE(Utils::IsSpeedX2());
    // The panel was never shown, so an empty text proves that the refused purchase did not refresh
    // it.
    EXPECT_EQ(Timer(), "");
}

TEST_F(BoostTest, TheTimeShowsMinutesAndSecondsOnly_AndTheBarIsFullFromSixteenMinutes)
{
    struct Case {
        double left;
        const char* text;
        float bar;
    };
    // 3725 s is 1 h 2 min 5 s: the text drops the hour while the bar stops at its full width. 59.5
    // s is cut down to 00:59 although the bar keeps the half second, and a time already past
    // counts as zero.
    const Case cases[] = {
        {3725.0, "02:05", 485.0f}, {960.0, "16:00", 485.0f}, {480.0, "08:00", 242.5f},
        {59.5, "00:59", 485.0f * 59.5f / 960.0f}, {-3.0, "00:00", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BoostEndsIn(c.left);
        dialog->ShowDialog();
        EXPECT_EQ(Timer(), c.text);
        EXPECT_FLOAT_EQ(Bar().x, c.bar);
    }
}

// 120 s less 10 leaves 01:50. Ten more seconds pass with the panel inactive, and the text must
// stay there and not reach 01:40.
TEST_F(BoostTest, TheOpenPanel_FollowsTheClockOnEachFixedStep)
{
    BoostEndsIn(120.0);
    dialog->ShowDialog();
    Advance(10.0);
    EXPECT_EQ(Timer(), "01:50");
    dialog->Object().SetActive(false);
    Advance(10.0);
    EXPECT_EQ(Timer(), "01:50") << "a closed panel does not refresh";
}

TEST_F(BoostTest, ADamagedFarOffEndTime_ShowsAMinutesSecondsText_AndRunsAsTheClockSays)
{
    SetBalance(RUBY, 3.0f);
    // A finite number far beyond the range of int: the text has to match that of the largest int,
    // so the value must be limited before it is converted.
    CUtils::SetActionTime(Utils::SPEED_X2_ACTION, 1e300);
    dialog->ShowDialog();
    EXPECT_EQ(Timer(), Vantorel::CExtension::MinutesSeconds(INT_MAX));
    // Compares strings character by character, which orders times correctly as long as both have
    // the form MM:SS.
    EXPECT_LE(Timer(), "59:59");
    EXPECT_FLOAT_EQ(Bar().x, 485.0f);
    dialog->BuySpeedX2();
    EXPECT_EQ(Balance(RUBY), 0.0f);
    EXPECT_TRUE(Utils::IsSpeedX2()) << "still far off";
}

// 0.05 s after the purchase 119.95 s are left, cut down to 01:59. A minute later it is 59.95 s, or
// 00:59, and one more minute takes the boost past its end, so the icon returns and the text is
// cleared.
TEST_F(BoostTest, TheButton_CountsDownWhileTheBoostRuns_AndTurnsBackToItsIcon)
{
    Start();
    EXPECT_TRUE(button->speedIcon->ActiveSelf());
    SetBalance(RUBY, 3.0f);
    dialog->BuySpeedX2();
    Advance(0.05); // the runway notices on its next fixed step
    EXPECT_FALSE(button->speedIcon->ActiveSelf());
    EXPECT_EQ(button->speedTimeTxt->text, "01:59");
    Advance(60.0);
    EXPECT_EQ(button->speedTimeTxt->text, "00:59");
    Advance(60.0);
    EXPECT_TRUE(button->speedIcon->ActiveSelf()) << "back to the icon once the boost is over";
    EXPECT_EQ(button->speedTimeTxt->text, "");
}

TEST_F(BoostTest, TheButton_ShowsNoTimeWhileItShowsItsIcon)
{
    runway->speedBtn = nullptr; // only the test switches it
    BoostEndsIn(90.0);
    button->UpdateButtonState(false);
    // Gives the button a second of steps in which it could wrongly write a time, although a boost
    // is running.
    Advance(1.0);
    EXPECT_EQ(button->speedTimeTxt->text, "");
    button->UpdateButtonState(true);
    EXPECT_FALSE(button->speedIcon->ActiveSelf());
    // 90 s less the one that passed is 01:29. No step runs after the switch, so the switch itself
    // must write the text.
    EXPECT_EQ(button->speedTimeTxt->text, "01:29");
}

// A clock set back gives a boost back no more than the time since the
// store's last flush, and never more than was bought.
class BoostClockTest : public BoostTest {
protected:
    static constexpr double YEARS = 3.0 * 365.0 * 86400.0;
};

// With the clock years back, the time passed since the last flush cannot be known, so the time
// left at that flush counts. Flushed at 30 s and set back at 50 s, the boost has 90 s again, not
// 70; without a flush it has the full 120.
TEST_F(BoostClockTest, AClockSetBackYears_KeepsWhatWasLeftAtTheLastFlush)
{
    struct Case {
        const char* what;
        bool bought;        // else a save from before the time left was kept: the end time only, 120 s ahead
        double flushAfter;  // seconds after the start, or negative for no flush
        double setBackAfter;
        float left;
    };
    const Case cases[] = {
        {"set back right after a flush", true, 30.0, 30.0, 90.0f},
        {"set back 20 s after the last flush gives those back", true, 30.0, 50.0, 90.0f},
        {"no flush since the purchase: what was bought", true, -1.0, 50.0, 120.0f},
        {"an older save, once flushed", false, 30.0, 30.0, 90.0f},
        {"over before the set back", true, 130.0, 140.0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before left the clock years back and its boost in the store. Both are reset
        // before Start, so each case begins at the same moment with nothing bought.
        clock().Set(StartSeconds());
        Vantorel::CPlayerPrefs::DeleteAll();
        Start();
        if (c.bought) {
            SetBalance(RUBY, 3.0f);
            dialog->BuySpeedX2();
        } else {
            BoostEndsIn(120.0);
        }
        Frame();
        // A negative value skips the flush. Otherwise the clock is moved first, so the flush sees
        // the time left at that moment.
        if (c.flushAfter >= 0.0) {
            clock().Set(StartSeconds() + c.flushAfter);
            FlushWithALap();
        }
        // The clock jumps straight from the last flush to the earlier date, so no code ever runs
        // at the setBackAfter moment itself.
        clock().Set(StartSeconds() + c.setBackAfter - YEARS);
        EXPECT_NEAR(Utils::GetSpeedX2RemainingTime(), c.left, 0.05f);
        EXPECT_EQ(Utils::IsSpeedX2(), c.left > 0.0f);
    }
}

TEST_F(BoostClockTest, AfterASetBack_TheBoostCountsDownFromNow_AndARestartKeepsThat)
{
    Start();
    SetBalance(RUBY, 3.0f);
    dialog->BuySpeedX2();
    Advance(30.0);
    // Fixes 90 s as the time left. Ten seconds on the earlier clock then bring it to 80, so the
    // countdown has to run from the new date.
    FlushWithALap();
    clock().Move(-YEARS);
    Advance(10.0);
    EXPECT_NEAR(Utils::GetSpeedX2RemainingTime(), 80.0f, 0.1f);
    // The flush comes before Reopen, so the 80 s have to survive in the store and not just in
    // memory.
    FlushWithALap();
    Reopen();
    EXPECT_NEAR(Utils::GetSpeedX2RemainingTime(), 80.0f, 0.1f);
    // Half a second more than the 80 left. An end time still tied to the old date would keep the
    // boost running for years.
    clock().Move(80.5);
    EXPECT_FALSE(Utils::IsSpeedX2()) << "over 80 seconds later, not in three years";
    clock().Move(-YEARS);
    EXPECT_FALSE(Utils::IsSpeedX2()) << "and a second set back does not bring it back";
}

} // namespace
