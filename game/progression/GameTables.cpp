#include "game/progression/GameTables.h"

#include "engine/format/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace Vantorel {

namespace {

// Past the table odd levels pay rubies × level and even ones coins × level
// less a fixed amount, which is at least one coin only from some even level
// on: the table must cover the levels before it (5 for the shipped values).
// Above a million levels no player reaches the end of the table anyway.
double LastLevelTheTableMustCover(const PastTableRewards& past)
{
    const double firstPaying = std::max(2.0, std::ceil((1.0 + past.coinsLessOnEvenLevels) / past.coinsPerEvenLevel));
    return std::min(1.0e6, firstPaying + std::fmod(firstPaying, 2.0)) - 1.0;
}

std::string At(std::string_view list, std::size_t index, std::string_view field)
{
    return "/" + std::string(list) + "/" + std::to_string(index) + "/" + std::string(field);
}

} // namespace

void CheckData(const LevelTable& table, engine::DataCheck& check)
{
    check.AtLeast("/firstPassLevelPoint", table.firstPassLevelPoint, 1);
    check.AtLeast("/passLevelPointFactor", table.passLevelPointFactor, 1);
    check.AtLeast("/pastTheTable/rubiesPerOddLevel", table.pastTheTable.rubiesPerOddLevel, 1);
    check.AtLeast("/pastTheTable/coinsPerEvenLevel", table.pastTheTable.coinsPerEvenLevel, 1);
    check.AtLeast("/pastTheTable/coinsLessOnEvenLevels", table.pastTheTable.coinsLessOnEvenLevels, 0);
    if (check.Broken()) {
        return;
    }
    const double mustCover = LastLevelTheTableMustCover(table.pastTheTable);
    check.Require(static_cast<double>(table.rewards.size()) + 1.0 >= mustCover, "/rewards",
                  "must list the rewards of levels 2 to " + engine::format::FormatGeneral(mustCover, 15) + " at least");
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
    check.Above("/coinPriceCurve/base", table.coinPriceCurve.base, 0);
    check.Above("/rubyPriceCurve/base", table.rubyPriceCurve.base, 0);
    // A new game needs somewhere to put its first plane and to fly it from.
    check.AtLeast("/startingPlaces", table.startingPlaces, 1);
    check.AtLeast("/startingSlots", table.startingSlots, 1);
    check.AtLeast("/rubyPlaneIndex", table.rubyPlaneIndex, 0);
    check.AtLeast("/rubyPriceStep", table.rubyPriceStep, 0);
    check.AtLeast("/mergePointBase", table.mergePointBase, 1);
    check.AtLeast("/sellRefund", table.sellRefund, 0);
    // More back than it cost would let a player buy and sell for profit.
    check.Require(table.sellRefund <= 1.0f, "/sellRefund", "must be at most 1");
    check.AtLeast("/exchangeRate", table.exchangeRate, 1);
    check.AtLeast("/boost/rubies", table.boost.rubies, 1);
    check.AtLeast("/boost/seconds", table.boost.seconds, 1);
    check.Above("/boost/fullBarSeconds", table.boost.fullBarSeconds, 0);
    check.AtLeast("/offlineMinimumSeconds", table.offlineMinimumSeconds, 0);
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
