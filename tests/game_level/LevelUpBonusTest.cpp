/*
 * Checks what a new level pays, first as a plain lookup and then through the panel that shows and
 * pays it. The lookup tests put a small table of their own in place and call RewardOf directly,
 * while the panel tests run on the home scene's own levels, so level 3 pays 700 coins in one half
 * and 1000 in the other. In the panel tests StartHome comes first, then Show opens the panel for a
 * level and Claim presses its button, each running a frame before anything is read.
 */
#include "game_planes/HomeField.h"

#include "game/progression/Const.h"
#include "game/progression/GameTables.h"
#include "game/progression/LevelUpBonus.h"
#include "game/progression/PlayerLevel.h"
#include "game/state/Utils.h"

#include "support/FixtureData.h"

#include "engine/ui/Button.h"

#include <climits>

namespace {

using Vantorel::BonusType;
using Vantorel::LevelUpBonus;
using Vantorel::Utils;

// A reward table of the test's own: four rows, then odd levels pay 3 rubies
// a level and even ones 1000 coins a level less 4000.
constexpr const char* FOUR_LEVELS = R"({
  "firstPassLevelPoint": 10, "passLevelPointFactor": 2,
  "pastTheTable": {"rubiesPerOddLevel": 3, "coinsPerEvenLevel": 1000, "coinsLessOnEvenLevels": 4000},
  "rewards": [
    {"level": 2, "kind": "Park_Airline", "amount": 1}, {"level": 3, "kind": "Coin", "amount": 700},
    {"level": 4, "kind": "Ruby", "amount": 9}, {"level": 5, "kind": "Park_Airline_Ruby", "amount": 4}
  ]
})";

TEST(LevelRewardTable, NewLevelsPayTheirRowThenTheRuleBeyondTheTable)
{
    // The rows end at level 5, so 6 is the first level priced by the rule: 1000 × 6 − 4000 = 2000
    // coins. Level 7 is odd and pays 3 × 7 = 21 rubies.
    const FixtureData levels(Vantorel::GameTables::Levels(), FOUR_LEVELS);
    struct Case {
        int level;
        LevelUpBonus::Reward reward;
    };
    const Case cases[] = {
        {2, {BonusType::Park_Airline, 1}}, {3, {BonusType::Coin, 700}}, {4, {BonusType::Ruby, 9}},
        {5, {BonusType::Park_Airline_Ruby, 4}}, {6, {BonusType::Coin, 2000}}, {7, {BonusType::Ruby, 21}},
        {100, {BonusType::Coin, 96000}}, {101, {BonusType::Ruby, 303}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelUpBonus::RewardOf(c.level), c.reward) << "new level " << c.level;
    }
}

TEST(LevelRewardTable, RuleBeyondTheTableNeverOverflows)
{
    const FixtureData levels(Vantorel::GameTables::Levels(), FOUR_LEVELS);
    // INT_MAX − 1 is even and INT_MAX is odd, so both branches of the rule are pushed past the int
    // range, and each has to stop at INT_MAX instead of wrapping.
    EXPECT_EQ(LevelUpBonus::RewardOf(INT_MAX - 1), (LevelUpBonus::Reward{BonusType::Coin, INT_MAX}));
    EXPECT_EQ(LevelUpBonus::RewardOf(INT_MAX), (LevelUpBonus::Reward{BonusType::Ruby, INT_MAX}));
    EXPECT_EQ(LevelUpBonus::RewardOf(INT_MIN), LevelUpBonus::RewardOf(2)) << "no level below 2 is new";
    int extraPlaces = 0;
    // Levels 2 and 5 are the rows that carry a place; the range runs far beyond row 5 to catch the
    // rule handing out another.
    for (int level = 2; level < 200; ++level) {
        const BonusType type = LevelUpBonus::RewardOf(level).type;
        extraPlaces += type == BonusType::Park_Airline || type == BonusType::Park_Airline_Ruby ? 1 : 0;
    }
    EXPECT_EQ(extraPlaces, 2) << "only the table's rows add places";
}

class LevelUpBonusTest : public ::testing::Test, protected HomeField {
protected:
    LevelUpBonus& Bonus() { return *Home().levelBonus; }
    void Show(int level)
    {
        Home().ShowLevelBonus(level);
        Frame();
        // A failed ASSERT here leaves this helper and not the test that called it, so the lines
        // after Show still run.
        ASSERT_TRUE(Bonus().Object().ActiveSelf());
    }
    void Claim()
    {
        auto* button = world().Find("ClaimButton");
        ASSERT_NE(button, nullptr);
        button->GetComponent<engine::Button>()->Click();
        Frame();
    }
};

TEST_F(LevelUpBonusTest, PanelShowsThePicturesOfTheRewardKind)
{
    struct Case {
        int level;
        bool park, coin, ruby;
        // The distance is 200 unless the park pair stands alone, as for level 2, where nothing
        // needs room in the middle and it is 105.
        float x; // airline picture at −x, park picture at +x
        const char* coins; // the amount as each picture's caption reads it
        const char* rubies;
    };
    const Case cases[] = {
        {2, true, false, false, 105.0f, "+1 coins", "+1 rubies"},
        {3, false, true, false, 200.0f, "+1.0K coins", "+1.0K rubies"},
        {5, false, false, true, 200.0f, "+3 coins", "+3 rubies"},
        {7, true, false, true, 200.0f, "+5 coins", "+5 rubies"}, // the ruby picture in the middle
        {22, false, true, false, 200.0f, "+170.0K coins", "+170.0K rubies"},
    };
    StartHome();
    for (const Case& c : cases) {
        // Drops the sounds of earlier rounds, so that the comparison below sees this opening's
        // single sound.
        ClearSounds();
        Show(c.level);
        EXPECT_EQ(Sounds(), std::vector<std::string>{"level_up"});
        EXPECT_EQ(Bonus().parkItem->ActiveSelf(), c.park) << c.level;
        EXPECT_EQ(Bonus().airlineItem->ActiveSelf(), c.park) << c.level;
        EXPECT_EQ(Bonus().coinItem->ActiveSelf(), c.coin) << c.level;
        EXPECT_EQ(Bonus().rubyItem->ActiveSelf(), c.ruby) << c.level;
        ExpectAt(Bonus().airlineItem->LocalPosition(), {-c.x, 0.0f}, "airline");
        ExpectAt(Bonus().parkItem->LocalPosition(), {c.x, 0.0f}, "park");
        EXPECT_EQ(Bonus().levelTxt->text, std::to_string(c.level));
        // Both captions carry the amount whichever picture shows: level 3 pays coins, and the
        // hidden ruby caption still reads "+1.0K rubies".
        EXPECT_EQ(Bonus().coinTxt->text, c.coins);
        EXPECT_EQ(Bonus().rubyTxt->text, c.rubies);
        Home().CloseBonus();
    }
}

TEST_F(LevelUpBonusTest, ClaimPaysTheShownRewardAndCloses)
{
    struct Case {
        int level;
        float coins, rubies;
        int places, slots;
    };
    const Case cases[] = {
        {3, 1000.0f, 0.0f, 0, 0},
        {5, 0.0f, 3.0f, 0, 0},
        {2, 0.0f, 0.0f, 1, 1}, // the amount 1 is not paid as anything
        {7, 0.0f, 5.0f, 1, 1},
        {23, 0.0f, 46.0f, 0, 0},
    };
    StartHome();
    for (const Case& c : cases) {
        // The rows share one home and their claims add up, so each row is judged by its change
        // from here: levels 2 and 7 each leave one more place and slot behind.
        const float coins = Balance(COIN);
        const float rubies = Balance(RUBY);
        const int places = Utils::GetNumOfPlaces();
        const int slots = Utils::GetNumOfSlot();
        const std::size_t gridSize = Grid().places.size();
        const std::size_t runwaySize = Runway().listSlot.size();
        Show(c.level);
        Claim();
        EXPECT_EQ(Balance(COIN) - coins, c.coins) << c.level;
        EXPECT_EQ(Balance(RUBY) - rubies, c.rubies) << c.level;
        EXPECT_EQ(Utils::GetNumOfPlaces(), places + c.places);
        EXPECT_EQ(Utils::GetNumOfSlot(), slots + c.slots);
        EXPECT_EQ(Grid().places.size(), gridSize + static_cast<std::size_t>(c.places));
        EXPECT_EQ(Runway().listSlot.size(), runwaySize + static_cast<std::size_t>(c.slots));
        EXPECT_FALSE(Bonus().Object().ActiveSelf());
    }
}

TEST_F(LevelUpBonusTest, NinthPlaceRelaysTheGridAndTheRunway)
{
    // Stored before StartHome, so that the grid is built with eight places and the claim below
    // adds the ninth.
    Utils::SetNumOfPlaces(8);
    Utils::SetUnlockedAirlineLevel(3);
    StartHome();
    Vantorel::Plane& plane = Put(1, 2);
    const engine::GameObject& grid = Grid().Object();
    ExpectAt(grid.InverseTransformPoint(plane.Object().Position()), {-0.6f, 0.6f}, "before");

    Show(2);
    Claim();

    ASSERT_EQ(Grid().places.size(), 9u);
    // The plane keeps place 2, but the place itself moves within the grid from (−0.6, 0.6) to
    // (1.2, 1.2), so the plane has to be carried along with it.
    ExpectAt(grid.InverseTransformPoint(plane.Object().Position()), {1.2f, 1.2f}, "after");
    EXPECT_EQ(PlaneOn(2), &plane);
    ASSERT_EQ(Runway().listSlot.size(), 3u);
    ExpectAt(Runway().listSlot[0]->Object().LocalPosition(), {0.0f, -0.2f});
    ExpectAt(Runway().listSlot[2]->Object().LocalPosition(), {0.0f, 0.2f});
    EXPECT_EQ(Runway().listSlot[2]->GetComponent<engine::SpriteRenderer>()->sprite, "slot_empty_3") << "the new slot wears the airline's look";
}

} // namespace
