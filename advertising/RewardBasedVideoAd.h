#pragma once

#include "advertising/AdRequest.h"

#include "engine/core/Event.h"

#include <string>

namespace Vantorel {

// What the network says a watched video is worth.
struct AdReward final {
    std::string type;
    double amount = 0.0;
};

// The facility's one rewarded-video object, shared by the whole app. Its
// events arrive on the main thread at the start of a frame, never inside
// the call that caused them.
class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;

    // Ask for a video for the ad unit; the outcome arrives as onAdLoaded or onAdFailedToLoad.
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    // A video has loaded and has not been shown yet.
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    // Cover the screen with the loaded video; nothing when none is loaded.
    virtual void Show() = 0;

    engine::Event<> onAdLoaded;
    engine::Event<const std::string&> onAdFailedToLoad; // the network's message
    engine::Event<> onAdOpening;
    engine::Event<> onAdStarted;
    engine::Event<const AdReward&> onAdRewarded; // the video was watched to the end
    engine::Event<> onAdClosed;
    engine::Event<> onAdLeavingApplication;
};

} // namespace Vantorel
