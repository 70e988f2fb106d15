#pragma once

#include "advertising/RewardListener.h"
#include "advertising/RewardedVideoRules.h"

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace Vantorel {

class TimerText;

// A watch button shown only while a rewarded video may be watched, and in
// its place a countdown of the seconds until the next one. It pays nothing:
// RewardedVideoCallBack pays and stamps the clock it counts from.
class RewardedVideoGroup final : public engine::Behaviour<RewardedVideoGroup> {
public:
    static constexpr const char* ACTION_NAME = rewarded_video::ACTION_NAME;

    engine::GameObject* buttonGroup = nullptr; // the watch button and what belongs to it
    engine::GameObject* textGroup = nullptr;   // the countdown display
    TimerText* timerText = nullptr;            // the countdown text

    // Listen to the shared video's reward, when the ad controller has taken it.
    void AddEvents();
    // After a reward: the button goes, the countdown starts at the full period.
    void HandleRewardBasedVideoRewarded(const AdReward& reward);
    // No stamp, or rewardedVideoPeriod whole seconds since it.
    [[nodiscard]] bool IsActionAvailable() const;
    // A rewarded video has loaded.
    [[nodiscard]] bool IsAdAvailable() const;
    // Both, asking for the video only when the period allows.
    [[nodiscard]] bool IsAvailableToShow() const;
    // The watch button: shows the video (the button only shows while it may), then the button sound.
    void OnClick();
    // Show the countdown from `time` seconds; a running one only takes the new time.
    void ShowTimerText(int time);
    // The countdown ended: it hides, and the button shows when a video has loaded.
    void OnCountDownComplete();
    // The check once a second: the button shows exactly while a video may be watched.
    void IUpdate();

    void Start() override;
    // Shown again (its dialog reopened): the check and the countdown take up where the time is now.
    void OnEnable() override;
    void OnDestroy() override;
    // Back from the background: the countdown catches up with the time away.
    void OnApplicationPause(bool paused) override;
    static void DeclareFields(engine::FieldList& fields);

private:
    void StartChecking();
    void CatchUp();

    RewardListener listener;
    bool started = false;
};

} // namespace Vantorel
