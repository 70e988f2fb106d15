#pragma once

#include "game/progression/BonusType.h"

#include "engine/persist/DataFile.h"

#include <array>
#include <vector>

namespace Vantorel {

SKYFLEET_JSON_ENUM(BonusType, Coin, Ruby, Park_Airline, Park_Airline_Ruby)

// What a new player level pays.
struct LevelReward final {
    int level = 0;
    BonusType kind = BonusType::Coin;
    int amount = 0;
};
SKYFLEET_JSON_RECORD(LevelReward, level, kind, amount)

// What the levels past the reward table pay: an odd level L rubies × L, an
// even one coins × L less a fixed amount.
struct PastTableRewards final {
    double rubiesPerOddLevel = 0.0;
    double coinsPerEvenLevel = 0.0;
    double coinsLessOnEvenLevels = 0.0;
};
SKYFLEET_JSON_RECORD(PastTableRewards, rubiesPerOddLevel, coinsPerEvenLevel, coinsLessOnEvenLevels)

// assets/data/levels.json: the experience thresholds and the level rewards.
struct LevelTable final {
    int firstPassLevelPoint = 0;      // experience that passes level 1
    int passLevelPointFactor = 0;     // each passed level multiplies the threshold by this
    PastTableRewards pastTheTable;
    std::vector<LevelReward> rewards; // new levels 2, 3, 4 ... in order
};
SKYFLEET_JSON_RECORD(LevelTable, firstPassLevelPoint, passLevelPointFactor, pastTheTable, rewards)

// Thresholds of at least 1; rewards for levels 2, 3, ... without a gap and
// up to the last level that past the table would pay nothing; an amount of at
// least 1 wherever it is paid.
void CheckData(const LevelTable& table, engine::DataCheck& check);

// The balances of a new installation.
struct StartingBalances final {
    float coin = 0.0f;
    float speed = 0.0f;
    float ruby = 0.0f;
};
SKYFLEET_JSON_RECORD(StartingBalances, coin, speed, ruby)

// What one purchase of the double-speed boost costs and gives.
struct BoostTerms final {
    int rubies = 0;              // the price
    int seconds = 0;             // the time it adds
    float fullBarSeconds = 0.0f; // the panel's bar is full from this much time left
};
SKYFLEET_JSON_RECORD(BoostTerms, rubies, seconds, fullBarSeconds)

// A price that grows with the plane index: base^(index + indexOffset).
struct PriceCurve final {
    double base = 0.0;
    double indexOffset = 0.0;
};
SKYFLEET_JSON_RECORD(PriceCurve, base, indexOffset)

// assets/data/economy.json: starting balances, plane and airline prices, and
// what buying, merging, selling, exchanging and boosting give.
struct EconomyTable final {
    StartingBalances startingBalances;
    int basePrice = 0;                       // coin price of plane index 0
    PriceCurve coinPriceCurve;               // coin price over basePrice, until a purchase raises it
    PriceCurve rubyPriceCurve;               // ruby price, until a purchase raises it
    int startingPlaces = 0;                  // parking places of a new game
    int startingSlots = 0;                   // runway slots of a new game
    std::array<int, 5> airlinePrices{};      // speed coins for airline levels 2 to 6
    std::array<float, 6> airlineMultipliers{}; // lap pay factor of airline levels 1 to 6
    int rubyPlaneIndex = 0;                  // plane indexes from this one on are bought with rubies
    int rubyPriceStep = 0;                   // rubies a ruby plane's price rises by at each purchase
    float mergePointBase = 0.0f;             // a merge into level L gives mergePointBase^L experience
    float sellRefund = 0.0f;                 // share of its coin price a plane sold in the bin pays back
    int exchangeRate = 0;                    // coins per speed coin
    BoostTerms boost;
    int offlineMinimumSeconds = 0;           // away time below this offers no offline earnings
};
SKYFLEET_JSON_RECORD(EconomyTable, startingBalances, basePrice, coinPriceCurve, rubyPriceCurve, startingPlaces,
                     startingSlots, airlinePrices, airlineMultipliers, rubyPlaneIndex,
                     rubyPriceStep, mergePointBase, sellRefund, exchangeRate, boost, offlineMinimumSeconds)

// Balances of at least 0, prices of at least 1, multipliers above 0; a refund
// of at most the price; a boost that adds time; merges that give experience.
void CheckData(const EconomyTable& table, engine::DataCheck& check);

// The game's tunable tables, each read from its file when first used.
class GameTables final {
public:
    GameTables() = delete;

    // assets/data/levels.json.
    [[nodiscard]] static engine::DataFile<LevelTable>& Levels();
    // assets/data/economy.json.
    [[nodiscard]] static engine::DataFile<EconomyTable>& Economy();
};

} // namespace Vantorel
