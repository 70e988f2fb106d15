#include "game/progression/GameTables.h"

#include <cstddef>
#include <string>

namespace Vantorel {

namespace {

// Past the table even levels pay level × 10000 − 50000 coins, which is
// positive only from level 6 on: the table must cover the levels before.
constexpr int LAST_LEVEL_THE_TABLE_MUST_COVER = 5;

std::string At(std::string_view list, std::size_t index, std::string_view field)
{
    return "/" + std::string(list) + "/" + std::to_string(index) + "/" + std::string(field);
}

} // namespace

void CheckData(const LevelTable& table, engine::DataCheck& check)
{
    check.AtLeast("/firstPassLevelPoint", table.firstPassLevelPoint, 1);
    check.AtLeast("/passLevelPointFactor", table.passLevelPointFactor, 1);
    check.Require(table.rewards.size() + 1 >= LAST_LEVEL_THE_TABLE_MUST_COVER, "/rewards",
                  "must list the rewards of levels 2 to " + std::to_string(LAST_LEVEL_THE_TABLE_MUST_COVER) +
                      " at least");
    for (std::size_t i = 0; i < table.rewards.size(); ++i) {
        const LevelReward& reward = table.rewards[i];
        const int level = static_cast<int>(i) + 2;
        check.Require(reward.level == level, At("rewards", i, "level"),
                      "must be " + std::to_string(level) + ": the rows list levels 2, 3, 4 ... in order");
        // The park kind always adds exactly one place and one slot; its amount is not paid.
        check.AtLeast(At("rewards", i, "amount"), reward.amount, reward.kind == BonusType::Park_Airline ? 0 : 1);
    }
}

void CheckData(const EconomyTable& table, engine::DataCheck& check)
{
    check.AtLeast("/startingBalances/coin", table.startingBalances.coin, 0);
    check.AtLeast("/startingBalances/speed", table.startingBalances.speed, 0);
    check.AtLeast("/startingBalances/ruby", table.startingBalances.ruby, 0);
    // A price of 0 would stay 0 after every raise: the plane would be free for good.
    check.AtLeast("/basePrice", table.basePrice, 1);
    for (std::size_t i = 0; i < table.airlinePrices.size(); ++i) {
        check.AtLeast("/airlinePrices/" + std::to_string(i), table.airlinePrices[i], 1);
    }
    for (std::size_t i = 0; i < table.airlineMultipliers.size(); ++i) {
        check.Above("/airlineMultipliers/" + std::to_string(i), table.airlineMultipliers[i], 0);
    }
}

engine::DataFile<LevelTable>& GameTables::Levels()
{
    static engine::DataFile<LevelTable> file("data/levels.json");
    return file;
}

engine::DataFile<EconomyTable>& GameTables::Economy()
{
    static engine::DataFile<EconomyTable> file("data/economy.json");
    return file;
}

} // namespace Vantorel
