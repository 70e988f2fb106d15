/*
 * Checks how achievements count progress, match events, pay rewards and survive a restart. The
 * fixture loads three achievements into a Counting store, whose overrides supply the event
 * matching and note each payment. Tests then push progress through Increasement or Check and
 * collect through ReceiveReward. Saved progress lives in CPlayerPrefs under "achievement_" plus
 * the id, and UpdateData merges it back into achievements that are already loaded. The last tests
 * cover the record format and the reading of packaged files, without the fixture.
 */
#include "framework/CUtils.h"
#include "framework/achievements/Achievements.h"

#include "support/GameTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vantorel::Achievement;
using Vantorel::Achievements;
using Vantorel::CPlayerPrefs;

// The base never matches events; this one matches "type" to itself and
// counts what it paid.
class Counting final : public Achievements {
public:
    using Achievements::Load;
    // Ids in the order they were paid; an id paid twice would appear twice.
    std::vector<std::string> paid;

protected:
    void Reward(const Achievement& ch) override { paid.push_back(ch.id); }
    std::optional<std::string> BuildType(const std::string& type, const std::string& param) override
    {
        // "level" with "5" becomes "level_5", the type of the level5 achievement, while "lap"
        // without a parameter stays "lap".
        return param.empty() ? type : type + "_" + param;
    }
    std::vector<const Achievement*> GetMatchAchievement(const std::string& key) override
    {
        std::vector<const Achievement*> found;
        for (const auto& a : achievements) {
            if (a.type == key) {
                // The pointers lead into the store's own container, not to copies, so they must
                // not be kept across a change to that container.
                found.push_back(&a);
            }
        }
        return found;
    }
};

class AchievementsTest : public ::testing::Test, protected GameTestWorld {
protected:
    Counting store;
    int completions = 0;

    void SetUp() override
    {
        // merge10 gives its steps as strings and level5 as a number, so the loader has to accept
        // both. laps leaves totalStep out on purpose, for the test of the default.
        store.Load(R"([{"id": "merge10", "type": "merge", "currentStep": "3", "totalStep": "5"},
                       {"id": "laps", "type": "lap"},
                       {"id": "level5", "type": "level_5", "totalStep": 1, "reward_number": 50}])");
        store.onAchievementComplete.Add([this] { ++completions; });
    }
};

TEST_F(AchievementsTest, Increasement_ReachingTheGoal_UnlocksOnceAndSaves)
{
    // 3 + 4 would make 7, but the count stops at the goal of 5.
    store.Increasement("merge10", 4);
    const Achievement* merge = store.GetAchievement("merge10");
    EXPECT_EQ(merge->currentStep, 5);
    EXPECT_TRUE(merge->isUnlocked);
    EXPECT_EQ(completions, 1);
    // Nothing here asks for a save, so a stored record shows that Increasement wrote it. The
    // assertion also guards the dereference that follows.
    ASSERT_TRUE(store.GetAchievementFromPref("merge10").has_value());
    EXPECT_EQ(store.GetAchievementFromPref("merge10")->currentStep, 5);

    // Still at the goal: the event comes again, the count stays.
    store.Increasement("merge10", 1);
    EXPECT_EQ(merge->currentStep, 5);
    EXPECT_EQ(completions, 2);
}

TEST_F(AchievementsTest, Increasement_StaysWithinZeroAndTheGoal_WithoutOverflow)
{
    struct Case {
        int step;
        int expected;
    };
    // 3 + INT_MAX does not fit an int and must still end at the goal of 5, so the sum cannot be
    // taken in plain int and clamped afterwards. 3 + INT_MIN fits but lies far below zero, and
    // ends at 0.
    for (const Case c : {Case{-10, 0}, Case{INT_MAX, 5}, Case{INT_MIN, 0}}) {
        SCOPED_TRACE(c.step);
        // Each case leaves the count at 0 or 5, so the starting value is put back first.
        store.GetAchievement("merge10")->currentStep = 3;
        store.Increasement("merge10", c.step);
        EXPECT_EQ(store.GetAchievement("merge10")->currentStep, c.expected);
    }
}

TEST_F(AchievementsTest, MissingTotalStep_MeansOneStep)
{
    EXPECT_EQ(store.GetAchievement("laps")->totalStep, 1);
    store.Check("lap", 1);
    EXPECT_TRUE(store.GetAchievement("laps")->isUnlocked);
    // The type and the parameter are joined to "level_5" before matching; "level" alone would
    // match none of the three.
    store.Check("level", 1, "5");
    EXPECT_TRUE(store.GetAchievement("level5")->isUnlocked);
    EXPECT_FALSE(store.GetAchievement("merge10")->isUnlocked);
}

TEST_F(AchievementsTest, BaseStore_MatchesNoEvent)
{
    Achievements base;
    // The type equals the event's key exactly, so a count that stays at 0 can only come from the
    // base class finding no match.
    base.achievements.push_back(Achievements::ParseAchievement(std::string(R"({"id": "x", "type": "merge"})")));
    base.Check("merge", 1);
    EXPECT_EQ(base.GetAchievement("x")->currentStep, 0);
}

TEST_F(AchievementsTest, UpdateData_TakesOnlyProgressFromTheStore_AndLeavesUnstoredOnesAlone)
{
    // The description and the goal of 99 differ from the loaded ones, so copying anything beyond
    // progress would show. "TRUE" in capitals must still read as true.
    CPlayerPrefs::SetString("achievement_merge10",
                            R"({"id":"merge10", "description":"changed", "isUnlocked":"true", "currentStep":"5", )"
                            R"("totalStep":"99", "isRewardReceived":"TRUE"})");
    // A copy, not a pointer, so that the comparison at the end is with the state before
    // UpdateData.
    const Achievement laps = *store.GetAchievement("laps");
    store.UpdateData();

    const Achievement* merge = store.GetAchievement("merge10");
    EXPECT_TRUE(merge->isUnlocked);
    EXPECT_TRUE(merge->reward.received);
    EXPECT_EQ(merge->currentStep, 5);
    EXPECT_EQ(merge->totalStep, 5);
    EXPECT_EQ(merge->description, "");
    EXPECT_EQ(*store.GetAchievement("laps"), laps);
}

TEST_F(AchievementsTest, ToShow_CutsToMaxShown_AndLeavesCollectedOut)
{
    // Three achievements are loaded, so a limit of 2 cuts off level5, the last in order.
    store.maxShown = 2;
    auto shown = store.GetAchievementsToShow();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].id, "merge10");
    EXPECT_EQ(shown[1].id, "laps");

    // Collecting merge10 frees a place, so laps moves up and level5 comes into view.
    store.ReceiveReward("merge10");
    shown = store.GetAchievementsToShow();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].id, "laps");
    EXPECT_EQ(shown[1].id, "level5");
}

TEST_F(AchievementsTest, ReceiveReward_PaysAndRaisesTheEvent_ButWaitsForTheNextSave)
{
    int received = 0;
    store.onRewardReceived.Add([&received] { ++received; });
    // One step reaches the goal of 1, and this call saves the record: unlocked, with the reward
    // not yet received. That is the state a restart finds.
    store.Increasement("level5", 1);
    store.ReceiveReward("level5");
    EXPECT_EQ(store.paid, std::vector<std::string>{"level5"});
    EXPECT_EQ(received, 1);
    EXPECT_TRUE(store.GetAchievement("level5")->reward.received);

    // ReceiveReward has changed the flag in memory only, so after reopening the stored record
    // still says the reward was not received.
    Reopen();
    Counting restarted;
    // Only the id is given, so the unlocked flag below can have come only from the stored record.
    restarted.achievements = {Achievements::ParseAchievement(std::string(R"({"id": "level5"})"))};
    restarted.UpdateData();
    EXPECT_TRUE(restarted.GetAchievement("level5")->isUnlocked);
    EXPECT_FALSE(restarted.GetAchievement("level5")->reward.received);
}

TEST_F(AchievementsTest, UnknownId_LogsOneLineAndChangesNothing)
{
    const auto before = store.achievements;
    // Emptied so that the three lines counted below are one for each of the three calls.
    engine::PlatformLog().Clear();
    store.Increasement("nope", 1);
    store.ReceiveReward("nope");
    store.SaveAchievement(std::string("nope"));
    EXPECT_EQ(store.achievements, before);
    EXPECT_EQ(engine::PlatformLog().Lines().size(), 3u);
    EXPECT_FALSE(CPlayerPrefs::HasKey("achievement_nope"));
    EXPECT_TRUE(store.paid.empty());
}

TEST(AchievementRecordTest, AllDefaults_WritesEveryValueAsAStringInTableOrder)
{
    Achievement a;
    a.id = "a";
    // Numbers and booleans are written in quotes like the texts. A default Achievement has a
    // totalStep of 0, whereas a parsed record without that field gets 1.
    EXPECT_EQ(Achievements::ToRecord(a),
              R"({"id":"a", "description":"", "icon":"", "isUnlocked":"false", "type":"", "currentStep":"0", )"
              R"("totalStep":"0", "reward_type":"", "reward_number":"0", "isRewardReceived":"false"})");
    a.description = "say \"hi\"";
    // The whole struct is compared, so a field lost in writing or in reading would fail here.
    EXPECT_EQ(Achievements::ParseAchievement(Achievements::ToRecord(a)), a);
    // Text to escape takes the writer's escapes; the layout stays the same.
    a.description = "Über \"10\"\n";
    a.currentStep = -3;
    // The expected text is a raw literal, so its \n is a backslash and an n as the writer must
    // produce them, not a line break. The Ü is written as it is, without an escape.
    EXPECT_EQ(Achievements::ToRecord(a),
              R"({"id":"a", "description":"Über \"10\"\n", "icon":"", "isUnlocked":"false", "type":"", )"
              R"("currentStep":"-3", "totalStep":"0", "reward_type":"", "reward_number":"0", "isRewardReceived":"false"})");
    EXPECT_EQ(Achievements::ParseAchievement(Achievements::ToRecord(a)), a);
}

TEST(AchievementRecordTest, Reader_IsLenientWithNumbersAndBooleans)
{
    struct Case {
        const char* text;
        bool flag;
        int step;
    };
    // The flag is false only for empty text and for "false" in any letter case. The step needs the
    // whole text to be a number that fits an int: "12abc" and "99999999999" both give 0 instead of
    // 12 or a cut-off value.
    const Case cases[] = {
        {"true", true, 0},  {"FALSE", false, 0}, {"TrUe", true, 0}, {"yes", true, 0},
        {"0", true, 0},     {"", false, 0},      {"12", true, 12},  {"12abc", true, 0},
        {"-3", true, -3},   {"99999999999", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string record = std::string(R"({"isUnlocked":")") + c.text + R"(", "currentStep":")" + c.text + R"("})";
        const Achievement parsed = Achievements::ParseAchievement(record);
        EXPECT_EQ(parsed.isUnlocked, c.flag);
        EXPECT_EQ(parsed.currentStep, c.step);
    }
    // Text that is not JSON gives a default record instead of an exception, with the same goal of
    // 1 as a record that lacks totalStep.
    const Achievement empty = Achievements::ParseAchievement(std::string("not json"));
    EXPECT_FALSE(empty.isUnlocked);
    EXPECT_EQ(empty.totalStep, 1);
}

TEST(ReadFileContentTest, ReadsPackagedTexts_AndRefusesPathsOutsideTheAssets)
{
    EXPECT_TRUE(Vantorel::CUtils::ReadFileContent("data/config.json").has_value());
    // "data/../../Makefile" begins inside the assets and climbs out again, so looking at the start
    // of a path alone is not enough to refuse it.
    for (const char* path : {"data/none.json", "../CMakeLists.txt", "/etc/passwd", "data/../../Makefile", ""}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Vantorel::CUtils::ReadFileContent(path).has_value());
    }
}

} // namespace
