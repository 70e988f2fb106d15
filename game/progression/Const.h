#pragma once

#include "game/progression/BonusType.h"

#include <algorithm>
#include <array>

namespace Vantorel {

// The game's fixed tables.
class Const final {
public:
    Const() = delete;

    // Plane indexes from this one on are bought with rubies.
    static constexpr int RUBY_PLANE_INDEX = 8;
    // Speed-coin price of airline levels 2 to 6.
    static constexpr std::array<int, 5> AIRLINE_LEVEL_PRICES{20, 100, 1000, 15000, 300000};
    // Lap pay multiplier of airline levels 1 to 6.
    static constexpr std::array<float, 6> AIRLINE_INCREASE_PERCENT{1.0f, 1.1f, 1.2f, 1.5f, 2.0f, 3.0f};
    // Reward kind and amount of new player levels 2 to 21 (row i is level i + 2).
    static constexpr std::array<BonusType, 20> LEVEL_BONUS{
        BonusType::Park_Airline, BonusType::Coin, BonusType::Park_Airline, BonusType::Ruby,
        BonusType::Coin, BonusType::Park_Airline_Ruby, BonusType::Coin, BonusType::Ruby,
        BonusType::Park_Airline, BonusType::Coin, BonusType::Coin, BonusType::Ruby,
        BonusType::Park_Airline_Ruby, BonusType::Coin, BonusType::Coin, BonusType::Park_Airline,
        BonusType::Coin, BonusType::Park_Airline_Ruby, BonusType::Coin, BonusType::Park_Airline_Ruby,
    };
    static constexpr std::array<int, 20> LEVEL_BONUS_VALUE{
        1, 1000, 1, 3, 2000, 5, 5000, 5, 1, 8000, 12000, 8, 10, 20000, 30000, 1, 50000, 20, 80000, 30,
    };
    // How many rewards add a parking place and a runway slot (past level 21 none does),
    // which bounds the grid and the runway a player can ever have.
    static constexpr int PARK_REWARDS =
        static_cast<int>(std::count_if(LEVEL_BONUS.begin(), LEVEL_BONUS.end(), AddsPlace));

    // Index into the six airline tables for an airline level; a stored level
    // outside 1 to 6 (damaged or tampered) is clamped into the table.
    [[nodiscard]] static int AirlineIndex(int airlineLevel);
    // AIRLINE_INCREASE_PERCENT of an airline level, clamped as above.
    [[nodiscard]] static float AirlineMultiplier(int airlineLevel);
};

} // namespace Vantorel
