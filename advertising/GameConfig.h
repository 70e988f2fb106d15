#pragma once

#include "engine/persist/DataFile.h"

#include <string>

namespace Vantorel {

// Ad unit ids, authored in assets/data/config.json.
struct Admob final {
    std::string androidBanner;
    std::string iosBanner;
    std::string androidInterstitial;
    std::string iosInterstitial;
    std::string androidRewarded;
    std::string iosRewarded;
};
SKYFLEET_JSON_RECORD(Admob, androidBanner, iosBanner, androidInterstitial, iosInterstitial, androidRewarded,
                     iosRewarded)

// The tunable values of the game, authored in assets/data/config.json; no code changes them.
struct GameConfig final {
    Admob admob;
    int adPeriod = 0;
    int rewardedVideoPeriod = 0;
    int rewardedVideoAmount = 0;
    std::string androidPackageID;
    std::string iosAppID;
    std::string macAppID;
    std::string facebookPageID;
    float priceIncreasePercent = 0.0f;
    float offlineEarningRate = 0.0f;
};
SKYFLEET_JSON_RECORD(GameConfig, admob, adPeriod, rewardedVideoPeriod, rewardedVideoAmount, androidPackageID,
                     iosAppID, macAppID, facebookPageID, priceIncreasePercent, offlineEarningRate)

// Periods, the reward and both percentages of at least 0.
void CheckData(const GameConfig& config, engine::DataCheck& check);

// assets/data/config.json, read when first used.
[[nodiscard]] engine::DataFile<GameConfig>& GameConfigFile();

} // namespace Vantorel
