/*
 * Tests that the shipped JSON data files load, that a wrong value is turned down with a message
 * naming the file and the JSON pointer, and that changed tables show through the constants and
 * functions built on them. The rejection cases share one loop: Shipped parses a file, one value is
 * changed or removed in that copy, and MessageFor passes the resulting text to the typed reader
 * chosen by the asset name. Nothing here writes to disk. The last test changes the process-wide
 * tables in memory instead, so its fixture has to reload them before another test reads them.
 */
#include "session/DataFiles.h"

#include "advertising/GameConfig.h"
#include "framework/achievements/AchievementDefinitions.h"
#include "game/field/PlaneKinds.h"
#include "game/progression/Const.h"
#include "game/progression/GameTables.h"
#include "game/progression/GameTexts.h"
#include "game/progression/LevelUpBonus.h"
#include "game/state/CurrencyController.h"
#include "game/state/Utils.h"

#include "engine/core/Platform.h"
#include "engine/persist/DataFile.h"
#include "engine/persist/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::JsonNode;

// The shipped file `asset` as a JSON node.
JsonNode Shipped(const std::string& asset)
{
    // A file that cannot be opened leaves the text empty, and parsing an empty text throws, so a
    // wrong asset name ends the test here instead of giving an empty node.
    std::ifstream in(engine::AssetFolder() / asset);
    std::stringstream text;
    text << in.rdbuf();
    return JsonNode::parse(text.str());
}

// What the game's reader of `asset` says about `text`; "(read)" when it takes it.
std::string MessageFor(const std::string& asset, const std::string& text)
{
    // Messages start with this path, so the expected texts below begin with "assets/data/..."
    // while the cases name the asset without the prefix.
    const std::string file = "assets/" + asset;
    // Generic because the result type differs from one table to the next; the lambda needs just a
    // value that may be absent and, when it is, an error with a message.
    const auto message = [](const auto& read) { return read.value ? std::string("(read)") : read.error.Message(); };
    if (asset == "data/levels.json") {
        return message(engine::ReadDataText<Vantorel::LevelTable>(text, file));
    }
    if (asset == "data/economy.json") {
        return message(engine::ReadDataText<Vantorel::EconomyTable>(text, file));
    }
    if (asset == "data/planes.json") {
        return message(engine::ReadDataText<Vantorel::PlaneKinds>(text, file));
    }
    if (asset == "data/config.json") {
        return message(engine::ReadDataText<Vantorel::GameConfig>(text, file));
    }
    if (asset == "data/texts.json") {
        return message(engine::ReadDataText<Vantorel::GameTexts>(text, file));
    }
    if (asset == "data/achievements.json") {
        return message(engine::ReadDataText<std::vector<Vantorel::AchievementDefinition>>(text, file));
    }
    // An asset without a branch above yields a text that matches no expected message, so a
    // mistyped name in a case fails the comparison. A new data file needs its own branch here
    // before cases can be written for it.
    return "no reader for " + asset;
}

TEST(DataFiles, EveryShippedFileReadsWithoutAProblem)
{
    // ADD_FAILURE does not end the test, so one run reports the problems of several files
    // together.
    for (const auto& problem : skyfleet::ReloadDataFiles()) {
        ADD_FAILURE() << problem.Message();
    }
}

TEST(DataFiles, AMalformedOrOutOfRangeFileNamesItsFileAndField)
{
    // One change to one shipped file and the exact message it must lead to. The rest of the file
    // keeps its shipped values, so the message can come from nothing but the change.
    struct Case {
        const char* asset;
        const char* pointer;         // the value to change in the shipped file
        // Presence decides, not the value: 0, an empty text or an empty list is still set, while
        // std::nullopt removes the field.
        std::optional<JsonNode> set; // its new value; nothing removes it
        const char* message;
    };
    // Rows start at level 2, so the three kept here cover levels 2, 3 and 4. They stay in order
    // with valid values and are merely too few, one short of the required level 5.
    JsonNode threeRewards = Shipped("data/levels.json")["rewards"];
    threeRewards.erase(threeRewards.begin() + 3, threeRewards.end());
    JsonNode seventeenPlanes = Shipped("data/planes.json")["planes"];
    // The extra row has a level that continues the order and fields of the right types, so the
    // number of rows is the rule it breaks.
    seventeenPlanes.push_back(
        {{"level", 17}, {"name", "Extra"}, {"earnings", 1}, {"speed", 1.0}, {"sprite", "plane_01"}, {"flySprite", "fly_01"}});

    // A row's index fixes its level: /rewards/1 must be level 3 because rewards start at level 2,
    // and /planes/4 must be level 5 because planes start at level 1. Several cases sit just past a
    // limit, such as 100.5 where 100 is the most, or 0 where 1 is the least. For
    // coinsLessOnEvenLevels, 1e12 / 10 000 would ask for rewards up to about level 100 000 000,
    // but the message stops at 999999, which bounds the table that can be demanded.
    const Case cases[] = {
        {"data/levels.json", "/firstPassLevelPoint", 0,
         "assets/data/levels.json /firstPassLevelPoint: must be at least 1"},
        {"data/levels.json", "/passLevelPointFactor", 2.5,
         "assets/data/levels.json /passLevelPointFactor: must be a whole number from -2147483648 to 2147483647"},
        {"data/levels.json", "/passLevelPointFactor", 0, "assets/data/levels.json /passLevelPointFactor: must be at least 1"},
        {"data/levels.json", "/rewards", threeRewards,
         "assets/data/levels.json /rewards: must list the rewards of levels 2 to 5 at least"},
        {"data/levels.json", "/rewards/1/level", 4,
         "assets/data/levels.json /rewards/1/level: must be 3: the rows list levels 2, 3, 4 ... in order"},
        {"data/levels.json", "/rewards/1/kind", "Coins",
         R"(assets/data/levels.json /rewards/1/kind: must be one of "Coin", "Ruby", "Park_Airline", "Park_Airline_Ruby")"},
        {"data/levels.json", "/rewards/1/amount", 0, "assets/data/levels.json /rewards/1/amount: must be at least 1"},
        {"data/levels.json", "/rewards/5/amount", -5, "assets/data/levels.json /rewards/5/amount: must be at least 1"},
        {"data/levels.json", "/rewards/0/amount", 0, "(read)"}, // a park reward's amount is never paid
        {"data/levels.json", "/rewards/0/amount", -1, "assets/data/levels.json /rewards/0/amount: must be at least 0"},
        {"data/levels.json", "/rewards/2/level", std::nullopt, "assets/data/levels.json /rewards/2/level: is missing"},
        {"data/economy.json", "/startingBalances/coin", -1,
         "assets/data/economy.json /startingBalances/coin: must be at least 0"},
        {"data/economy.json", "/startingBalances/gems", 5,
         "assets/data/economy.json /startingBalances/gems: is not a known field"},
        {"data/economy.json", "/basePrice", 0, "assets/data/economy.json /basePrice: must be at least 1"},
        {"data/economy.json", "/airlinePrices", JsonNode::array({20, 100, 1000, 15000}),
         "assets/data/economy.json /airlinePrices: must be a list of 5 values"},
        {"data/economy.json", "/airlinePrices/2", 0, "assets/data/economy.json /airlinePrices/2: must be at least 1"},
        {"data/economy.json", "/airlineMultipliers/0", 0,
         "assets/data/economy.json /airlineMultipliers/0: must be more than 0"},
        {"data/economy.json", "/airlineMultipliers/3", "1.5",
         "assets/data/economy.json /airlineMultipliers/3: must be a number"},
        {"data/economy.json", "/rubyPlaneIndex", -1, "assets/data/economy.json /rubyPlaneIndex: must be at least 0"},
        {"data/economy.json", "/mergePointBase", 0.5, "assets/data/economy.json /mergePointBase: must be at least 1"},
        {"data/economy.json", "/sellRefund", 1.5, "assets/data/economy.json /sellRefund: must be at most 1"},
        {"data/economy.json", "/exchangeRate", 0, "assets/data/economy.json /exchangeRate: must be at least 1"},
        {"data/economy.json", "/boost/seconds", 0, "assets/data/economy.json /boost/seconds: must be at least 1"},
        {"data/economy.json", "/boost/fullBarSeconds", 0,
         "assets/data/economy.json /boost/fullBarSeconds: must be more than 0"},
        {"data/economy.json", "/offlineMinimumSeconds", std::nullopt,
         "assets/data/economy.json /offlineMinimumSeconds: is missing"},
        {"data/levels.json", "/pastTheTable/coinsPerEvenLevel", 0,
         "assets/data/levels.json /pastTheTable/coinsPerEvenLevel: must be at least 1"},
        // Even levels pay nothing past the table up to 300 000 / 10 000 = 30: it must reach 31.
        {"data/levels.json", "/pastTheTable/coinsLessOnEvenLevels", 300000,
         "assets/data/levels.json /rewards: must list the rewards of levels 2 to 31 at least"},
        {"data/levels.json", "/pastTheTable/coinsLessOnEvenLevels", 1e12,
         "assets/data/levels.json /rewards: must list the rewards of levels 2 to 999999 at least"},
        {"data/planes.json", "/planes", JsonNode::array(), "assets/data/planes.json /planes: must list 1 to 16 plane kinds"},
        {"data/planes.json", "/planes", seventeenPlanes, "assets/data/planes.json /planes: must list 1 to 16 plane kinds"},
        {"data/planes.json", "/planes/2/name", "", "assets/data/planes.json /planes/2/name: must not be empty"},
        {"data/texts.json", "/runwayFull", "", "assets/data/texts.json /runwayFull: must not be empty"},
        {"data/planes.json", "/planes/4/level", 4,
         "assets/data/planes.json /planes/4/level: must be 5: the rows list levels 1, 2, 3 ... in order"},
        {"data/planes.json", "/planes/0/earnings", 0, "assets/data/planes.json /planes/0/earnings: must be at least 1"},
        {"data/planes.json", "/planes/0/earnings", 3000000000LL,
         "assets/data/planes.json /planes/0/earnings: must be a whole number from -2147483648 to 2147483647"},
        {"data/planes.json", "/planes/3/speed", 0, "assets/data/planes.json /planes/3/speed: must be more than 0"},
        {"data/planes.json", "/planes/3/speed", 100.5, "assets/data/planes.json /planes/3/speed: must be at most 100"},
        {"data/planes.json", "/planes/2/sprite", "no_such_plane",
         "assets/data/planes.json /planes/2/sprite: must name a sprite in assets/sprites"},
        {"data/planes.json", "/planes/2/flySprite", "../secret",
         "assets/data/planes.json /planes/2/flySprite: must name a sprite in assets/sprites"},
        {"data/config.json", "/adPeriod", -1, "assets/data/config.json /adPeriod: must be at least 0"},
        {"data/config.json", "/rewardedVideoAmount", -5, "assets/data/config.json /rewardedVideoAmount: must be at least 0"},
        {"data/config.json", "/priceIncreasePercent", -7,
         "assets/data/config.json /priceIncreasePercent: must be at least 0"},
        {"data/config.json", "/offlineEarningRate", true, "assets/data/config.json /offlineEarningRate: must be a number"},
        {"data/config.json", "/admob/iosRewarded", std::nullopt, "assets/data/config.json /admob/iosRewarded: is missing"},
        {"data/config.json", "/androidPackageID", 7, "assets/data/config.json /androidPackageID: must be a text"},
        {"data/achievements.json", "/3/id", "merge_10",
         "assets/data/achievements.json /3/id: must differ from every other achievement's"},
        {"data/achievements.json", "/0/id", "", "assets/data/achievements.json /0/id: must not be empty"},
        {"data/achievements.json", "/2/totalStep", 0, "assets/data/achievements.json /2/totalStep: must be at least 1"},
        {"data/achievements.json", "/2/totalStep", "10",
         "assets/data/achievements.json /2/totalStep: must be a whole number from -2147483648 to 2147483647"},
        {"data/achievements.json", "/1/reward_number", -1,
         "assets/data/achievements.json /1/reward_number: must be at least 0"},
        {"data/achievements.json", "/1/reward_type", std::nullopt,
         "assets/data/achievements.json /1/reward_type: is missing"},
        {"data/achievements.json", "/1/isUnlocked", true,
         "assets/data/achievements.json /1/isUnlocked: is not a known field"},
    };
    for (const Case& c : cases) {
        // The message alone would not tell which of the many cases failed; the trace adds the
        // asset and pointer to a failure inside the loop.
        SCOPED_TRACE(std::string(c.asset) + " " + c.pointer);
        // Parsed anew for each case, so a change made for one case never reaches the next.
        JsonNode data = Shipped(c.asset);
        const JsonNode::json_pointer pointer(c.pointer);
        if (c.set) {
            // Writing through a pointer whose last key does not exist adds that key. The
            // unknown-field cases, /startingBalances/gems and /1/isUnlocked, depend on this.
            data[pointer] = *c.set;
        } else {
            // Erasing goes through the parent, with the pointer's last part as key. That works for
            // members of an object, which is what the removal cases name; erasing a list element
            // this way would throw, since a list takes an index and not a text key.
            data[pointer.parent_pointer()].erase(pointer.back());
        }
        EXPECT_EQ(MessageFor(c.asset, data.dump(2)), c.message);
    }
}

TEST(DataFiles, AFileThatIsNotJsonSaysWhere)
{
    EXPECT_EQ(MessageFor("data/economy.json", "{\n  \"basePrice\": 50\n  \"startingBalances\": {}\n}"),
              "assets/data/economy.json: is not valid JSON (line 3, column 20)");
}

// The game's table names read the data file's current values at every use.
class ChangedTablesTest : public ::testing::Test {
protected:
    // The tables outlive the test, so the values set in it would leak into later ones. The
    // destructor runs even when an assertion has ended the test body early. It uses EXPECT because
    // gtest's fatal assertions cannot be used in a destructor.
    ~ChangedTablesTest() override
    {
        EXPECT_FALSE(Vantorel::GameTables::Levels().Reload().has_value());
        EXPECT_FALSE(Vantorel::GameTables::Economy().Reload().has_value());
    }
};

TEST_F(ChangedTablesTest, ANewLevelRewardOrPriceIsSeenAtOnce)
{
    // Edits go to a local copy and have no effect until Set hands the whole table back.
    Vantorel::LevelTable levels = Vantorel::GameTables::Levels().Get();
    // Index 1 is the row of level 3, since the list begins at level 2.
    levels.rewards[1] = {3, Vantorel::BonusType::Ruby, 99};
    // Level 22 continues the order, so the shipped rows cover levels 2 to 21: 20 rows, and 21 with
    // this one. The row replaced above is a coin reward in the shipped file, so the count of park
    // rewards rises by exactly one, to 9.
    levels.rewards.push_back({22, Vantorel::BonusType::Park_Airline, 1});
    levels.firstPassLevelPoint = 25;
    Vantorel::GameTables::Levels().Set(levels);
    EXPECT_EQ(Vantorel::LevelUpBonus::RewardOf(3), (Vantorel::LevelUpBonus::Reward{Vantorel::BonusType::Ruby, 99}));
    EXPECT_EQ(Vantorel::Const::LEVEL_BONUS.size(), 21u);
    EXPECT_EQ(Vantorel::Const::PARK_REWARDS, 9) << "one more park reward, one more place a player can reach";
    EXPECT_EQ(Vantorel::Const::FIRST_PASS_LEVEL_POINT, 25);

    Vantorel::EconomyTable economy = Vantorel::GameTables::Economy().Get();
    economy.basePrice = 70;
    economy.startingBalances.ruby = 12.0f;
    economy.airlineMultipliers[5] = 4.0f;
    // The pair is a base and an offset added to the plane's index in the exponent. Coins: 70 x
    // 5^(2 + 1) = 70 x 125 = 8750. Rubies: 3^(9 - 2) = 3^7 = 2187, without the base price.
    economy.coinPriceCurve = {5.0, 1.0};
    economy.rubyPriceCurve = {3.0, -2.0};
    economy.startingPlaces = 6;
    economy.startingSlots = 3;
    Vantorel::GameTables::Economy().Set(economy);
    EXPECT_EQ(Vantorel::Utils::BASE_PRICE, 70);
    EXPECT_EQ(Vantorel::Utils::GetPrice(2), 70 * 125) << "a plane not bought yet costs 70 x 5^(2 + 1)";
    // 70 x 5^71 is about 3 x 10^51, far beyond a 64-bit integer, so the price stops at the largest
    // value instead of wrapping to a negative or small one.
    EXPECT_EQ(Vantorel::Utils::GetPrice(70), std::numeric_limits<std::int64_t>::max()) << "past the kept indexes, on the same curve";
    EXPECT_EQ(Vantorel::Utils::GetPriceRuby(9), 2187) << "3^(9 - 2)";
    EXPECT_EQ(Vantorel::Utils::GetNumOfPlaces(), 6);
    EXPECT_EQ(Vantorel::Utils::GetNumOfSlot(), 3);
    // Slot 2 of the default currencies is the ruby balance set above.
    EXPECT_FLOAT_EQ(Vantorel::CurrencyController::DEFAULT_CURRENCIES[2], 12.0f);
    // Airlines are counted from 1 here and from 0 in the table: airline 6 reads
    // airlineMultipliers[5].
    EXPECT_FLOAT_EQ(Vantorel::Const::AirlineMultiplier(6), 4.0f);
}

} // namespace
