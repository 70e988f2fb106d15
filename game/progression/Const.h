#pragma once

#include "game/progression/BonusType.h"

#include "engine/persist/DataFile.h"

#include <cstddef>

namespace Vantorel {

// The game's fixed tables. Their values come from assets/data/levels.json and
// assets/data/economy.json (GameTables); each reads like the array it is.
class Const final {
    // The lookups behind the tables; an index past the end throws.
    static std::size_t AirlinePriceCount();
    static int AirlinePrice(std::size_t i);
    static std::size_t AirlineLevelCount();
    static float AirlineMultiplierAt(std::size_t i);
    static std::size_t RewardCount();
    static BonusType RewardKind(std::size_t i);
    static int RewardAmount(std::size_t i);
    static int CountParkRewards();
    static int FirstPassLevelPoint();
    static int PassLevelPointFactor();
    static int RubyPlaneIndex();

public:
    Const() = delete;

    // Plane indexes from this one on are bought with rubies.
    static constexpr engine::DataValue<int, &RubyPlaneIndex> RUBY_PLANE_INDEX{};
    // Speed-coin price of airline levels 2 to 6.
    static constexpr engine::DataArray<int, &AirlinePriceCount, &AirlinePrice> AIRLINE_LEVEL_PRICES{};
    // Lap pay multiplier of airline levels 1 to 6.
    static constexpr engine::DataArray<float, &AirlineLevelCount, &AirlineMultiplierAt> AIRLINE_INCREASE_PERCENT{};
    // Reward kind and amount of new player levels 2, 3, ... (row i is level i + 2).
    static constexpr engine::DataArray<BonusType, &RewardCount, &RewardKind> LEVEL_BONUS{};
    static constexpr engine::DataArray<int, &RewardCount, &RewardAmount> LEVEL_BONUS_VALUE{};
    // How many rewards add a parking place and a runway slot (past the table
    // none does), which bounds the grid and the runway a player can ever have.
    static constexpr engine::DataValue<int, &CountParkRewards> PARK_REWARDS{};
    // Experience that passes level 1 (the threshold of a new game).
    static constexpr engine::DataValue<int, &FirstPassLevelPoint> FIRST_PASS_LEVEL_POINT{};
    // Each passed level multiplies the threshold by this.
    static constexpr engine::DataValue<int, &PassLevelPointFactor> PASS_LEVEL_POINT_FACTOR{};

    // Index into the six airline tables for an airline level; a stored level
    // outside 1 to 6 (damaged or tampered) is clamped into the table.
    [[nodiscard]] static int AirlineIndex(int airlineLevel);
    // AIRLINE_INCREASE_PERCENT of an airline level, clamped as above.
    [[nodiscard]] static float AirlineMultiplier(int airlineLevel);
    // The highest airline level there is both a price and a multiplier for (6).
    [[nodiscard]] static int MaxAirlineLevel();
    // AIRLINE_LEVEL_PRICES of an airline level from 2 on, the level clamped
    // into the table (0 for an empty table).
    [[nodiscard]] static int AirlineLevelPrice(int airlineLevel);
};

} // namespace Vantorel
