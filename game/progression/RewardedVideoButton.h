#pragma once

#include "advertising/RewardListener.h"
#include "advertising/RewardedVideoRules.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace engine {
class Image;
class Text;
}

namespace Vantorel {

// A watch button that pays its own reward: the configured rubies, with a
// message. It stamps no clock; the period counts only what
// RewardedVideoCallBack stamps. While the period runs its caption counts
// the time down and its look is dimmed; a press then says how long is left.
class RewardedVideoButton final : public engine::Behaviour<RewardedVideoButton> {
public:
    static constexpr const char* ACTION_NAME = rewarded_video::ACTION_NAME;

    engine::Text* caption = nullptr;   // "FREE", or the MM:SS left
    std::string readyText = "FREE";
    engine::Image* look = nullptr;      // tinted waitColor while the period runs
    engine::Color waitColor = engine::Color::White();

    // Caption and look as the period stands now.
    void UpdateLook();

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
    // The button: shows the video when it may, else says how long the wait
    // is or that no video has loaded; the button sound either way.
    void OnClick();

    // Listens 0.1 s after each enabling and follows the period once a
    // second; stops at each disabling.
    void OnEnable() override;
    void OnDisable() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    RewardListener listener;
};

} // namespace Vantorel
