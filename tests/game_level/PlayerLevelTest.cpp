/*
 * Tests how points become player levels and how the reward of a level waits in the store until it
 * is claimed. Points go in through UpdateProgress, which adds them, compares the sum with the
 * threshold, and at most once per call raises the level, keeps the surplus and doubles the
 * threshold. StartHome makes the same call with 0 points, so a stored surplus is worked through at
 * a start as well. Reopen followed by StartHome plays the part of a new process.
 */
#include "game_planes/HomeField.h"

#include "game/progression/LevelUpBonus.h"
#include "game/progression/PlayerLevel.h"
#include "game/state/Utils.h"

#include "engine/ui/Image.h"
#include "engine/persist/PrefStore.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace {

using Vantorel::Utils;

class PlayerLevelTest : public ::testing::Test, protected HomeField {
protected:
    Vantorel::PlayerLevel& Level() { return *Home().playerLevel; }
    engine::Vec2 Bar() { return Level().levelProgress->GetComponent<engine::RectTransform>()->Size(); }
    bool BonusShown() { return Home().levelBonus->Object().ActiveSelf(); }
};

TEST_F(PlayerLevelTest, NewGameShowsLevelOneAndAnEmptyBar)
{
    StartHome();
    EXPECT_EQ(Level().levelTxt->text, "1");
    EXPECT_EQ(Bar().x, 0.0f);
    EXPECT_EQ(Bar().y, 35.0f);
    Level().UpdateProgress(1);
    EXPECT_FLOAT_EQ(Bar().x, 15.5f) << "1/10 of 155";
}

TEST_F(PlayerLevelTest, ThresholdsDoubleFromTen)
{
    struct Step {
        int points;
        int level;
        int xp;
        int need;
    };
    // The rows run on from one another: 9 + 1 reaches 10 and leaves 0 of 20, 19 + 1 reaches 20 and
    // leaves 0 of 40, and 40 at once reaches level 4 with 0 of 80. 79 of 80 is still one short.
    const Step steps[] = {
        {9, 1, 9, 10}, {1, 2, 0, 20}, {19, 2, 19, 20}, {1, 3, 0, 40}, {40, 4, 0, 80}, {79, 4, 79, 80},
    };
    StartHome();
    for (const Step& s : steps) {
        Level().UpdateProgress(s.points);
        EXPECT_EQ(Utils::GetPlayerLevel(), s.level) << "after +" << s.points;
        EXPECT_EQ(Utils::GetXPPoint(), s.xp);
        EXPECT_EQ(Utils::GetPassLevelPoint(), s.need);
        EXPECT_EQ(Level().levelTxt->text, std::to_string(s.level));
        EXPECT_FLOAT_EQ(Bar().x, 155.0f * static_cast<float>(s.xp) / static_cast<float>(s.need));
        // A reward panel left open would keep the next reward waiting.
        Home().CloseBonus();
    }
}

TEST_F(PlayerLevelTest, SurplusStaysAndOpensTheReward)
{
    StartHome();
    // 12 - 10 leaves 2 points, and the threshold goes from 10 to 20.
    Level().UpdateProgress(12);
    EXPECT_EQ(Utils::GetPlayerLevel(), 2);
    EXPECT_EQ(Utils::GetXPPoint(), 2);
    EXPECT_EQ(Utils::GetPassLevelPoint(), 20);
    EXPECT_FLOAT_EQ(Bar().x, 15.5f) << "2/20 of 155";
    ASSERT_TRUE(BonusShown());
    EXPECT_EQ(Home().levelBonus->type, Vantorel::BonusType::Park_Airline);
    EXPECT_EQ(Home().levelBonus->levelTxt->text, "2");
}

TEST_F(PlayerLevelTest, OneLevelPerCallTheRestAtTheNextCallOrStart)
{
    StartHome();
    Level().UpdateProgress(35); // three times the threshold and more
    EXPECT_EQ(Utils::GetPlayerLevel(), 2);
    // 35 - 10 = 25, which is over the new threshold 20 but waits; the start then takes off 20,
    // leaving 5 of 40.
    EXPECT_EQ(Utils::GetXPPoint(), 25);
    EXPECT_FLOAT_EQ(Bar().x, 155.0f * 25.0f / 20.0f) << "the bar is not limited to 155";

    StartHome(); // the home screen starts again: its call with 0 points
    EXPECT_EQ(Utils::GetPlayerLevel(), 3);
    EXPECT_EQ(Utils::GetXPPoint(), 5);
    EXPECT_EQ(Utils::GetPassLevelPoint(), 40);
    EXPECT_EQ(Level().levelTxt->text, "3");
}

TEST_F(PlayerLevelTest, SecondRewardWaitsUntilTheFirstIsClaimed)
{
    StartHome();
    Level().UpdateProgress(10);
    // 10 reaches level 2 and 20 more reach level 3, so two rewards are due before time advances;
    // the panel must hold to the first.
    Level().UpdateProgress(20);
    Advance(0.1);
    EXPECT_EQ(Home().levelBonus->levelTxt->text, "2");
    Home().levelBonus->ClaimClick();
    Advance(0.6);
    ASSERT_TRUE(BonusShown());
    EXPECT_EQ(Home().levelBonus->levelTxt->text, "3");
}

// Reopen the store and start the home scene anew, as a new process would.
TEST_F(PlayerLevelTest, AWaitingRewardComesBackAtEveryStartUntilItIsPaidOnce)
{
    StartHome();
    Level().UpdateProgress(10);
    Frame();
    ASSERT_TRUE(BonusShown());
    EXPECT_EQ(Utils::GetPendingLevelBonus(), std::vector<int>{2});
    EXPECT_FALSE(prefs().HasPending()) << "the level and its waiting reward are on disk together";

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start + 1) + " without a claim");
        Reopen();
        StartHome();
        Frame();
        ASSERT_TRUE(BonusShown());
        EXPECT_EQ(Home().levelBonus->levelTxt->text, "2");
    }
    Home().levelBonus->ClaimClick();
    Frame();
    EXPECT_FALSE(prefs().HasPending());
    // Four places at the start and one from the level 2 reward; the next start must leave it at 5.
    EXPECT_EQ(Utils::GetNumOfPlaces(), 5);

    Reopen();
    StartHome();
    Advance(1.0);
    EXPECT_FALSE(BonusShown()) << "paid once, offered no more";
    EXPECT_EQ(Utils::GetNumOfPlaces(), 5);
    EXPECT_TRUE(Utils::GetPendingLevelBonus().empty());
}

TEST_F(PlayerLevelTest, TwoWaitingRewardsComeBackInTheirOrder)
{
    StartHome();
    Level().UpdateProgress(10);
    Level().UpdateProgress(20);
    Frame();
    ASSERT_EQ(Utils::GetPendingLevelBonus(), (std::vector<int>{2, 3}));

    Reopen();
    StartHome();
    Frame();
    EXPECT_EQ(Home().levelBonus->levelTxt->text, "2");
    Home().levelBonus->ClaimClick();
    Advance(0.6);
    ASSERT_TRUE(BonusShown());
    EXPECT_EQ(Home().levelBonus->levelTxt->text, "3");
    // Taken after the first claim, so the difference is the 1000 coins of level 3 alone.
    const float coins = Balance(COIN);
    Home().levelBonus->ClaimClick();
    Advance(1.0);
    EXPECT_FALSE(BonusShown());
    EXPECT_FLOAT_EQ(Balance(COIN) - coins, 1000.0f);
    EXPECT_TRUE(Utils::GetPendingLevelBonus().empty());
}

TEST_F(PlayerLevelTest, AThresholdThatCannotBeReadNeverLevelsUpByItself)
{
    struct Case {
        const char* what;
        bool readable;
        int levelAfterStart;
    };
    const Case cases[] = {
        {"a readable threshold lets the surplus level up at start", true, 2},
        {"an unreadable one reads as the default and waits for a merge", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 35 points over a threshold of 10. Readable, the start leaves level 2 with 25 of 20, and
        // the merge makes it 26 and level 3. Unreadable, the start changes nothing, and the merge
        // makes it 36 against the default 10 and level 2.
        Utils::SetPlayerLevel(1);
        Utils::SetXPPoint(35);
        Utils::SetPassLevelPoint(10);
        if (!c.readable) {
            prefs().SetString("pass_level_point", "damaged beyond deciphering");
        }
        StartHome();
        EXPECT_EQ(Utils::GetPlayerLevel(), c.levelAfterStart);
        Home().CloseBonus();
        Level().UpdateProgress(1); // a merge
        EXPECT_EQ(Utils::GetPlayerLevel(), c.levelAfterStart + 1);
        Home().CloseBonus();
    }
}

TEST_F(PlayerLevelTest, DamagedStoreGivesDefinedProgress)
{
    struct Case {
        int storedXp;
        int storedNeed;
        int points;
        int level;
        int xp;
        float bar;
    };
    const Case cases[] = {
        {0, 0, 1, 1, 1, 15.5f},  // no usable threshold: the default 10
        {-50, 10, 3, 1, 3, 46.5f}, // negative experience counts as none
        // The sum saturates, the threshold stops doubling at the int range.
        {5, 1500000000, 2147483647, 2, 647483647, 155.0f * 647483647.0f / 2147483647.0f},
    };
    for (const Case& c : cases) {
        Utils::SetPlayerLevel(1);
        Utils::SetXPPoint(c.storedXp);
        Utils::SetPassLevelPoint(c.storedNeed);
        StartHome();
        // In the last case 5 + 2147483647 is held at 2147483647; less 1500000000 that leaves
        // 647483647, and twice the threshold would be 3000000000, so it stops at 2147483647.
        Level().UpdateProgress(c.points);
        EXPECT_EQ(Utils::GetPlayerLevel(), c.level) << c.storedXp << "/" << c.storedNeed;
        EXPECT_EQ(Utils::GetXPPoint(), c.xp);
        EXPECT_FLOAT_EQ(Bar().x, c.bar);
    }
    // Read after the loop, so it is the threshold the last case left.
    EXPECT_EQ(Utils::GetPassLevelPoint(), 2147483647);
}

} // namespace
