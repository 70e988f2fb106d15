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

// assets/data/levels.json: the experience thresholds and the level rewards.
struct LevelTable final {
    int firstPassLevelPoint = 0;      // experience that passes level 1
    int passLevelPointFactor = 0;     // each passed level multiplies the threshold by this
    std::vector<LevelReward> rewards; // new levels 2, 3, 4 ... in order
};
SKYFLEET_JSON_RECORD(LevelTable, firstPassLevelPoint, passLevelPointFactor, rewards)

// Thresholds of at least 1; rewards for levels 2, 3, ... without a gap and
// at least up to 5; an amount of at least 1 wherever it is paid.
void CheckData(const LevelTable& table, engine::DataCheck& check);

// The balances of a new installation.
struct StartingBalances final {
    float coin = 0.0f;
    float speed = 0.0f;
    float ruby = 0.0f;
};
SKYFLEET_JSON_RECORD(StartingBalances, coin, speed, ruby)

// assets/data/economy.json: starting balances, plane and airline prices.
struct EconomyTable final {
    StartingBalances startingBalances;
    int basePrice = 0;                       // coin price of plane index 0
    std::array<int, 5> airlinePrices{};      // speed coins for airline levels 2 to 6
    std::array<float, 6> airlineMultipliers{}; // lap pay factor of airline levels 1 to 6
};
SKYFLEET_JSON_RECORD(EconomyTable, startingBalances, basePrice, airlinePrices, airlineMultipliers)

// Balances of at least 0, prices of at least 1, multipliers above 0.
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
