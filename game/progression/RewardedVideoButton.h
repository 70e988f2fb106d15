#pragma once

#include "advertising/RewardListener.h"
#include "advertising/RewardedVideoRules.h"

#include "engine/core/Component.h"

namespace Vantorel {

// A watch button that pays its own reward: the configured rubies, with a
// message. It stamps no clock; the period counts only what
// RewardedVideoCallBack stamps.
class RewardedVideoButton final : public engine::Behaviour<RewardedVideoButton> {
public:
    static constexpr const char* ACTION_NAME = rewarded_video::ACTION_NAME;

    // Listen to the shared video's reward, when the ad controller has taken it.
    void AddEvents();
    // Toast "You got n free ruby/rubies" for 2 seconds, then credit n rubies.
    void HandleRewardBasedVideoRewarded(const AdReward& reward);
    // No stamp, or rewardedVideoPeriod whole seconds since it.
    [[nodiscard]] bool IsActionAvailable() const;
    // A rewarded video has loaded.
    [[nodiscard]] bool IsAdAvailable() const;
    // Both, asking for the video only when the period allows.
    [[nodiscard]] bool IsAvailableToShow() const;
    // The button: shows the video when it may, else says it is not available; the button sound either way.
    void OnClick();

    // Listens 0.1 s after each enabling, stops at each disabling.
    void OnEnable() override;
    void OnDisable() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    RewardListener listener;
};

} // namespace Vantorel
