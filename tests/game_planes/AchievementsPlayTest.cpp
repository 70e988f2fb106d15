/*
 * Plays in the home scene and checks how events move the steps of the achievements, when a goal is
 * met and what claiming it pays. Play reaches the keeper through AchievementsController::instance,
 * and the tests read that same keeper back through Kept. Some tests record events directly, others
 * cause them by merging, buying or finishing a lap. The progress outlives a change of scene
 * through the store, while the keeper itself goes with the scene.
 */
#include "game_planes/HomeField.h"

#include "game/progression/AchievementsController.h"
#include "game/progression/OfflineEarning.h"
#include "game/progression/ShopDialog.h"
#include "game/progression/SkyfleetAchievements.h"
#include "game/progression/SpeedX2Dialog.h"
#include "game/state/Utils.h"

#include "scenes/Scenes.h"

#include <functional>
#include <map>
#include <set>

namespace {

using Vantorel::Achievement;
using Vantorel::AchievementsController;
using Vantorel::PlayEvent;
using Vantorel::Plane;
using Vantorel::SkyfleetAchievements;

class AchievementsPlayTest : public ::testing::Test, protected HomeField {
protected:
    void SetUp() override
    {
        Vantorel::Utils::SetUnlockedPlaneLevel(16); // no new-plane panel in the way
        StartHome();
    }

    // The scene's keeper of achievements (one is added when the scene has none).
    SkyfleetAchievements& Kept()
    {
        // The instance is looked up on each call because leaving the scene clears it; a reference
        // kept across a scene change could outlive its keeper.
        if (AchievementsController::instance == nullptr) {
            world().CreateObject("Achievements").AddComponent<AchievementsController>();
        }
        return *AchievementsController::instance->Achievements();
    }
    int Step(const char* id) { return Kept().GetAchievement(id)->currentStep; }

    void MergeTwoLevelOnes()
    {
        (void)Put(1, 0);
        // The second plane is dropped on the place of the first, and the wait lets the merge end
        // before the caller checks anything.
        Plane& dragged = Put(1, 1);
        Drop(dragged, PlacePosition(0));
        Advance(0.6);
    }
};

TEST_F(AchievementsPlayTest, ShippedDefinitions_AreUsable)
{
    const auto& all = Kept().achievements;
    ASSERT_GE(all.size(), 12u);
    std::set<std::string> ids;
    for (const Achievement& a : all) {
        SCOPED_TRACE(a.id);
        // insert reports false for an id already in the set. Achievements are fetched by id, so a
        // repeated one would make the lookup ambiguous.
        EXPECT_TRUE(ids.insert(a.id).second) << "ids are unique";
        EXPECT_GE(a.totalStep, 1);
        EXPECT_TRUE(a.reward.type == "coin" || a.reward.type == "ruby");
        EXPECT_GT(a.reward.number, 0);
        EXPECT_FALSE(a.description.empty());
    }
}

TEST_F(AchievementsPlayTest, AMerge_CountsOnce)
{
    (void)Kept();
    MergeTwoLevelOnes();
    // Both goals listen to the same event, so one merge moves each of them by one.
    EXPECT_EQ(Step("merge_10"), 1);
    EXPECT_EQ(Step("merge_100"), 1);
    EXPECT_EQ(Step("buy_50"), 0) << "planes put down by hand were not bought";
}

TEST_F(AchievementsPlayTest, TenMerges_UnlockAGoalThatPaysOnce_AndIsNotOfferedAfterARestart)
{
    for (int i = 0; i < 10; ++i) {
        Kept().Record(PlayEvent::Merge);
    }
    ASSERT_TRUE(Kept().GetAchievement("merge_10")->isUnlocked);
    const float before = Balance(COIN);
    Kept().ReceiveReward("merge_10");
    // The second claim has to find the reward already received: the balance rises by 2000 and not
    // by 4000.
    Kept().ReceiveReward("merge_10");
    EXPECT_EQ(Balance(COIN), before + 2000.0f);

    Reopen();
    // Built on its own, apart from the scene's keeper, so it can learn of the claim from the store
    // alone.
    SkyfleetAchievements restarted;
    EXPECT_TRUE(restarted.GetAchievement("merge_10")->reward.received);
    for (const Achievement& shown : restarted.GetAchievementsToShow()) {
        EXPECT_NE(shown.id, "merge_10");
    }
}

TEST_F(AchievementsPlayTest, AGoalNotReached_PaysNothing)
{
    const float before = Balance(RUBY);
    Kept().ReceiveReward("merge_100");
    EXPECT_EQ(Balance(RUBY), before);
    EXPECT_FALSE(Kept().GetAchievement("merge_100")->reward.received);
}

TEST_F(AchievementsPlayTest, ALevelReached_MeetsEveryGoalUpToIt)
{
    // Level 12 meets the goals at 5 and 10 but not the one at 16. The player_5 goal waits for a
    // different event, so it stays locked although 12 is above 5.
    Kept().Record(PlayEvent::PlaneLevel, 12);
    EXPECT_TRUE(Kept().GetAchievement("plane_5")->isUnlocked);
    EXPECT_TRUE(Kept().GetAchievement("plane_10")->isUnlocked);
    EXPECT_FALSE(Kept().GetAchievement("plane_16")->isUnlocked);
    EXPECT_FALSE(Kept().GetAchievement("player_5")->isUnlocked);
    Kept().Record(PlayEvent::PlayerLevel, 5);
    EXPECT_TRUE(Kept().GetAchievement("player_5")->isUnlocked);
}

TEST_F(AchievementsPlayTest, PurchasesAndLaps_AreCounted)
{
    (void)Kept();
    Home().OnBuyClick();
    Frame();
    EXPECT_EQ(Step("buy_50"), 1);
    ASSERT_NE(PlaneOn(0), nullptr);
    // Ends a lap directly instead of waiting for a flight; the plane bought above stands on place
    // 0.
    PlaneOn(0)->FinishRound();
    EXPECT_EQ(Step("laps_100"), 1);
}

// The steps of every achievement that counts events, by id.
std::map<std::string, int> Counts(SkyfleetAchievements& kept)
{
    // The steps are copied, so a map taken before an action can be compared whole with one taken
    // after it, which also catches a goal that moved without cause.
    std::map<std::string, int> counts;
    for (const Achievement& a : kept.achievements) {
        counts[a.id] = a.currentStep;
    }
    return counts;
}

TEST_F(AchievementsPlayTest, EachPurchaseAndClaim_CountsOnceTowardsItsOwnGoals)
{
    struct Case {
        const char* what;
        std::function<void(Vantorel::HomeController&)> act;
        std::vector<std::string> advanced;
    };
    const Case cases[] = {
        {"airline level bought",
         [](Vantorel::HomeController& home) {
             Vantorel::CurrencyController::SetBalance(1, 1.0e7f);
             home.shop->BuyAirline(2);
         },
         {"airline_1", "airline_5"}},
        {"boost bought",
         [](Vantorel::HomeController& home) {
             Vantorel::CurrencyController::SetBalance(RUBY, 1000.0f);
             home.speedX2Dialog->BuySpeedX2();
         },
         {"boost_1", "boost_10"}},
        {"offline earnings claimed", [](Vantorel::HomeController& home) { home.offEarning->ClaimClick(); },
         {"offline_1", "offline_10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto expected = Counts(Kept());
        for (const auto& id : c.advanced) {
            // An id that no achievement has would be inserted here with a count of 1 and make the
            // maps differ, so a misspelt id cannot pass.
            ++expected[id];
        }
        c.act(Home());
        Frame();
        EXPECT_EQ(Counts(Kept()), expected);
    }
}

TEST_F(AchievementsPlayTest, ABoostNotPaidFor_CountsNothing)
{
    // With nothing to spend both purchases have to fail, and an event recorded ahead of the
    // payment would show up as a step.
    Vantorel::CurrencyController::SetBalance(RUBY, 0.0f);
    const auto before = Counts(Kept());
    Home().speedX2Dialog->BuySpeedX2();
    Vantorel::CurrencyController::SetBalance(1, 0.0f);
    Home().shop->BuyAirline(2);
    EXPECT_EQ(Counts(Kept()), before);
}

TEST_F(AchievementsPlayTest, TheHomeSceneKeepsItsOwn_AndTheTitleNone)
{
    ASSERT_NE(AchievementsController::instance, nullptr) << "the home scene keeps achievements";
    Kept().Record(PlayEvent::Merge);
    world().LoadSceneNow(scenes::FIRST_SCENE);
    Frame();
    EXPECT_EQ(AchievementsController::instance, nullptr);
    // Without a keeper the static Record has to do nothing: the step read after LoadHome is still
    // 1, from the merge recorded before leaving.
    AchievementsController::Record(PlayEvent::Merge); // nobody counts on the title screen

    LoadHome();
    ASSERT_NE(AchievementsController::instance, nullptr);
    EXPECT_EQ(Step("merge_10"), 1) << "the progress came back from the store";
}

TEST_F(AchievementsPlayTest, WithoutAKeeper_PlayGoesOn)
{
    if (AchievementsController::instance != nullptr) {
        world().Destroy(AchievementsController::instance->Object());
        Frame();
    }
    ASSERT_EQ(AchievementsController::instance, nullptr);
    AchievementsController::Record(PlayEvent::Merge);
    MergeTwoLevelOnes();
    EXPECT_NE(PlaneOn(0), nullptr);
}

} // namespace
