#pragma once

#include <string>

namespace Vantorel {

// Ad unit ids, authored in the scene.
struct Admob final {
    std::string androidBanner;
    std::string iosBanner;
    std::string androidInterstitial;
    std::string iosInterstitial;
    std::string androidRewarded;
    std::string iosRewarded;
};

// The tunable values of the game, authored in the scene; no code changes them.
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

} // namespace Vantorel
