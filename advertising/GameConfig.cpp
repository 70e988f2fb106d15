#include "advertising/GameConfig.h"

namespace Vantorel {

void CheckData(const GameConfig& config, engine::DataCheck& check)
{
    check.AtLeast("/adPeriod", config.adPeriod, 0);
    check.AtLeast("/rewardedVideoPeriod", config.rewardedVideoPeriod, 0);
    check.AtLeast("/rewardedVideoAmount", config.rewardedVideoAmount, 0);
    // A negative raise would walk a price down to 0, where it stays.
    check.AtLeast("/priceIncreasePercent", config.priceIncreasePercent, 0);
    check.AtLeast("/offlineEarningRate", config.offlineEarningRate, 0);
}

engine::DataFile<GameConfig>& GameConfigFile()
{
    static engine::DataFile<GameConfig> file("data/config.json");
    return file;
}

} // namespace Vantorel
