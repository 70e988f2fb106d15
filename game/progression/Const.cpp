/*
 * Reads the game's tables through GameTables and turns airline levels into positions in them. The
 * small lookups back the array-like constants of the class, and the level functions further down
 * use those constants, so their limits follow the loaded data. The lookups throw on an index past
 * the end, while the level functions clamp the level first.
 */
#include "game/progression/Const.h"

#include "game/progression/GameTables.h"

#include <algorithm>
#include <cstddef>

namespace Vantorel {

namespace {

const LevelTable& Levels() { return GameTables::Levels().Get(); }
const EconomyTable& Economy() { return GameTables::Economy().Get(); }

} // namespace

std::size_t Const::AirlinePriceCount() { return Economy().airlinePrices.size(); }
int Const::AirlinePrice(std::size_t i) { return Economy().airlinePrices.at(i); }
std::size_t Const::AirlineLevelCount() { return Economy().airlineMultipliers.size(); }
float Const::AirlineMultiplierAt(std::size_t i) { return Economy().airlineMultipliers.at(i); }
std::size_t Const::RewardCount() { return Levels().rewards.size(); }
BonusType Const::RewardKind(std::size_t i) { return Levels().rewards.at(i).kind; }
int Const::RewardAmount(std::size_t i) { return Levels().rewards.at(i).amount; }
int Const::FirstPassLevelPoint() { return Levels().firstPassLevelPoint; }
int Const::PassLevelPointFactor() { return Levels().passLevelPointFactor; }
int Const::RubyPlaneIndex() { return Economy().rubyPlaneIndex; }

int Const::CountParkRewards()
{
    const auto& rewards = Levels().rewards;
    return static_cast<int>(
        std::count_if(rewards.begin(), rewards.end(), [](const LevelReward& reward) { return AddsPlace(reward.kind); }));
}

int Const::AirlineIndex(int airlineLevel)
{
    // With six multipliers, level 0 gives index 0, level 3 gives 2 and level 9 gives 5.
    const int last = static_cast<int>(AIRLINE_INCREASE_PERCENT.size()) - 1;
    // Compare before subtracting so that INT_MIN cannot overflow.
    if (airlineLevel < 1) {
        return 0;
    }
    return std::min(airlineLevel - 1, last);
}

float Const::AirlineMultiplier(int airlineLevel)
{
    return AIRLINE_INCREASE_PERCENT[static_cast<std::size_t>(AirlineIndex(airlineLevel))];
}

int Const::MaxAirlineLevel()
{
    // Level 1 has no price, hence the one added: five prices and six multipliers give 6, while
    // four prices would give 5.
    return static_cast<int>(std::min(AIRLINE_LEVEL_PRICES.size() + 1, AIRLINE_INCREASE_PERCENT.size()));
}

int Const::AirlineLevelPrice(int airlineLevel)
{
    // Cast to int before subtracting, so an empty table gives -1 and not a huge unsigned number.
    const int last = static_cast<int>(AIRLINE_LEVEL_PRICES.size()) - 1;
    if (last < 0) {
        return 0;
    }
    // Compare before subtracting so that INT_MIN cannot overflow.
    const int row = airlineLevel < 2 ? 0 : std::min(airlineLevel - 2, last);
    // With five prices, level 2 reads entry 0, level 6 reads entry 4, and level 9 is held at entry
    // 4 too.
    return AIRLINE_LEVEL_PRICES[static_cast<std::size_t>(row)];
}

} // namespace Vantorel
