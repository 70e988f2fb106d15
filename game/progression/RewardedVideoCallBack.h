#pragma once

#include "advertising/RewardListener.h"
#include "advertising/RewardedVideoRules.h"

#include "engine/core/Component.h"

namespace Vantorel {

// Pays a watched rewarded video: the configured rubies, a message, and the
// "rewarded_video" stamp that the watch buttons count their period from.
class RewardedVideoCallBack final : public engine::Behaviour<RewardedVideoCallBack> {
public:
    static constexpr const char* ACTION_NAME = rewarded_video::ACTION_NAME;

    // Listen to the shared video's reward, when the ad controller has taken it.
    void AddEvents();
    // Credit rewardedVideoAmount rubies, say so for 3 seconds, stamp the clock.
    // The network's own reward type and amount are ignored.
    void HandleRewardBasedVideoRewarded(const AdReward& reward);

    // Listens 0.1 s later, once the ad controller has started.
    void Start() override;
    void OnDestroy() override;

private:
    RewardListener listener;
};

} // namespace Vantorel
