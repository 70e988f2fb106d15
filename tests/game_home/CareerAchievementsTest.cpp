/*
 * Drives the achievements tab of the career panel, from recorded play events to paid rewards.
 * Merges go to AchievementsController, whose list of goals feeds both the tab's rows and the badge
 * on the career button. The tests read the rows back and collect either by pressing a row's button
 * or by calling the tab with an id. Some write straight into the controller's goals to reach a
 * state without playing for it.
 */
#include "HomeSceneFixture.h"

#include "game/progression/AchievementItem.h"
#include "game/progression/AchievementsController.h"
#include "game/progression/AchievementsTab.h"
#include "game/progression/SkyfleetAchievements.h"

#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

using Vantorel::AchievementItem;
using Vantorel::AchievementsController;
using Vantorel::AchievementsTab;
using Vantorel::PlayEvent;

// The career panel's achievements tab in the home scene, opened by its buttons.
class CareerAchievementsTest : public hometest::HomeSceneTest {
protected:
    void SetUp() override { LoadHome(); }

    // The tab's button belongs to the career panel, so the panel is opened first and given frames
    // before the second press.
    void Open()
    {
        Press("CareerButton");
        Frames(30);
        Press("CareerAchievementsTab");
        Frames(2);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    [[nodiscard]] AchievementsTab& Tab() { return *Named("CareerAchievements").GetComponent<AchievementsTab>(); }
    [[nodiscard]] std::vector<std::string> ShownIds()
    {
        std::vector<std::string> ids;
        for (const AchievementItem* row : Tab().ShownItems()) {
            ids.push_back(row->Id());
        }
        return ids;
    }
    // A missing id is reported as a non-fatal failure, and the first row is returned because a
    // reference must refer to something. The tab therefore needs at least one row.
    [[nodiscard]] const AchievementItem& Row(const std::string& id)
    {
        for (const AchievementItem* row : Tab().ShownItems()) {
            if (row->Id() == id) {
                return *row;
            }
        }
        ADD_FAILURE() << "no row " << id;
        return *Tab().ShownItems().front();
    }
    // Counts add up within a test: three merges bring the goal merge_10 to 3 / 10, ten reach it.
    static void Merges(int count)
    {
        for (int i = 0; i < count; ++i) {
            AchievementsController::Record(PlayEvent::Merge);
        }
    }
    [[nodiscard]] int BuySounds()
    {
        const auto& history = world().Get<engine::AudioSystem>().History();
        return static_cast<int>(
            std::count_if(history.begin(), history.end(), [](const auto& played) { return played.clip == "buy"; }));
    }
};

TEST_F(CareerAchievementsTest, TheTab_ListsEveryGoalInOrder_WithItsProgressAndReward)
{
    Merges(3);
    Open();
    const auto& all = AchievementsController::instance->Achievements()->achievements;
    // Fatal on a mismatch, before front() is called on the ids.
    ASSERT_EQ(ShownIds().size(), all.size());
    EXPECT_EQ(ShownIds().front(), all.front().id);

    const AchievementItem& merges = Row("merge_10");
    EXPECT_EQ(merges.description->text, "Merge 10 times");
    EXPECT_EQ(merges.progressTxt->text, "3 / 10");
    EXPECT_FLOAT_EQ(merges.progressBar->fillAmount, 0.3f);
    EXPECT_EQ(merges.rewardTxt->text, "2.0K");
    EXPECT_EQ(merges.rewardIcon->sprite, "icon_coin");
    EXPECT_FALSE(merges.collectBtn->Object().ActiveInHierarchy()) << "no Collect before the goal";
    EXPECT_EQ(Row("merge_100").rewardIcon->sprite, "icon_ruby");
}

TEST_F(CareerAchievementsTest, AGoalReachedWhileTheTabIsOpen_ShowsItsCollectButton)
{
    // Opened before the goal is reached, so the row has to refresh while it is on view.
    Open();
    Merges(10);
    Frames(3);
    const AchievementItem& merges = Row("merge_10");
    EXPECT_EQ(merges.progressTxt->text, "10 / 10");
    EXPECT_TRUE(merges.collectBtn->Object().ActiveInHierarchy());
    // The button's name carries the goal's id, which is how the tests find and press it.
    EXPECT_EQ(merges.collectBtn->Object().Name(), "Collect_merge_10");
}

TEST_F(CareerAchievementsTest, Collect_PaysWithTheBuySound_AndTheRowGoesDownMarked_AlsoAfterARestart)
{
    Merges(10);
    Open();
    const std::size_t rows = ShownIds().size();
    EXPECT_EQ(ShownIds().front(), "merge_10") << "ready to collect: first";
    // Balance and sounds are noted just before the press, so the differences of 2000 coins and one
    // sound belong to this reward.
    const float coins = Coins();
    const int sounds = BuySounds();
    Press("Collect_merge_10");
    Frames(2);
    EXPECT_EQ(Coins(), coins + 2000.0f);
    EXPECT_EQ(BuySounds(), sounds + 1);
    EXPECT_EQ(ShownIds().size(), rows);
    EXPECT_EQ(ShownIds().back(), "merge_10") << "collected: last";
    EXPECT_TRUE(Row("merge_10").collectedMark->ActiveInHierarchy());
    EXPECT_EQ(world().Find("Collect_merge_10"), nullptr) << "no pressable button is left under its name";

    // Starts the game again on what was saved; the received mark has to survive this, or the
    // reward would be offered twice.
    Reopen();
    LoadHome();
    Open();
    EXPECT_EQ(ShownIds().back(), "merge_10") << "paid once, never offered again";
    EXPECT_FALSE(Row("merge_10").collectBtn->Object().ActiveInHierarchy());
    // Goes past the hidden button, so the tab itself must refuse a second payment.
    Tab().Collect("merge_10");
    EXPECT_EQ(Coins(), coins + 2000.0f);
}

TEST_F(CareerAchievementsTest, GoalsReadyToCollectComeFirst_ThenThoseToReach_ThenTheCollected)
{
    auto& all = AchievementsController::instance->Achievements()->achievements;
    ASSERT_GE(all.size(), 6U);
    // Puts a goal in its reached state directly, with full steps; the flag decides whether its
    // reward still waits or has been paid.
    const auto reach = [&](std::size_t i, bool collected) {
        all[i].isUnlocked = true;
        all[i].currentStep = all[i].totalStep;
        all[i].reward.received = collected;
    };
    reach(1, true);
    reach(3, false);
    reach(5, false);
    reach(4, true);
    // Within each group the controller's order holds, not the order of the calls above: 3 and 5
    // are ready, then come 0, 2 and 6 onwards, and at the end 1 and 4.
    std::vector<std::string> expected = {all[3].id, all[5].id};
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i != 1 && i != 3 && i != 4 && i != 5) {
            expected.push_back(all[i].id);
        }
    }
    expected.push_back(all[1].id);
    expected.push_back(all[4].id);
    Open();
    EXPECT_EQ(ShownIds(), expected);
    EXPECT_TRUE(Row(all[3].id).collectBtn->Object().ActiveInHierarchy());
    EXPECT_FALSE(Row(all[3].id).collectedMark->ActiveInHierarchy());
    EXPECT_FALSE(Row(all[0].id).collectBtn->Object().ActiveInHierarchy());
    EXPECT_FALSE(Row(all[0].id).collectedMark->ActiveInHierarchy());
}

TEST_F(CareerAchievementsTest, TheCareerButtonsBadge_CountsTheGoalsReadyToCollect)
{
    auto& badge = Named("CareerBadge");
    const auto shown = [&] { return badge.ActiveInHierarchy(); };
    // Looks the text up at every call, since the number changes during the test.
    const auto count = [&] { return Named("CareerBadgeText").GetComponent<engine::Text>()->text; };
    Frames(2);
    EXPECT_FALSE(shown()) << "nothing to collect";
    Merges(10);
    Frames(2);
    EXPECT_TRUE(shown());
    EXPECT_EQ(count(), "1");
    auto& all = AchievementsController::instance->Achievements()->achievements;
    // Unlocking alone is enough for the badge; the goal's steps are left as they were.
    all[3].isUnlocked = true;
    Frames(2);
    EXPECT_EQ(count(), "2");
    Open();
    // One goal is collected by its button and one by id, and the badge has to drop both.
    Press("Collect_merge_10");
    Tab().Collect(all[3].id);
    Frames(2);
    EXPECT_FALSE(shown()) << "everything collected";
}

TEST_F(CareerAchievementsTest, AGoalNotReached_CannotBeCollected)
{
    Open();
    const float coins = Coins();
    // No merge was recorded, so this goal is known but not reached; the next id is unknown.
    // Neither may change the coins or the rows.
    Tab().Collect("merge_10");
    Tab().Collect("no_such_goal");
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(ShownIds().size(), AchievementsController::instance->Achievements()->achievements.size());
}

} // namespace
