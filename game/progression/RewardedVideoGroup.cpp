/*
 * Swaps a watch button and a countdown according to the waiting period and the loaded video. A
 * repeating check sets the button's visibility, while the countdown is started by a reward or at
 * start-up and hidden by its own completion callback. Hiding the group stops both, so enabling it
 * again restarts the check and takes the remaining time afresh.
 */
#include "game/progression/RewardedVideoGroup.h"

#include "advertising/AdmobController.h"
#include "advertising/ConfigController.h"
#include "framework/audio/Sound.h"
#include "framework/timer/Timer.h"
#include "framework/widgets/TimerText.h"

#include "engine/core/GameObject.h"

namespace Vantorel {

namespace {
constexpr float SUBSCRIBE_DELAY = 0.1f;
constexpr float CHECK_SECONDS = 1.0f;

void SetShown(engine::GameObject* object, bool shown)
{
    if (object != nullptr) {
        object->SetActive(shown);
    }
}
} // namespace

void RewardedVideoGroup::DeclareFields(engine::FieldList& fields)
{
    fields.Field("buttonGroup", &RewardedVideoGroup::buttonGroup)
        .Field("textGroup", &RewardedVideoGroup::textGroup)
        .Field("timerText", &RewardedVideoGroup::timerText)
        .Operation("OnClick", &RewardedVideoGroup::OnClick);
}

void RewardedVideoGroup::Start()
{
    started = true;
    if (timerText != nullptr) {
        timerText->onCountDownComplete.Add([this] { OnCountDownComplete(); });
    }
    Timer::Schedule(*this, SUBSCRIBE_DELAY, [this] { AddEvents(); });
    // The button is only ever hidden here, and the first check a second later settles it. The
    // countdown starts only if a video is loaded and nothing but the period stands in the way.
    if (!(IsActionAvailable() && IsAdAvailable())) {
        SetShown(buttonGroup, false);
        if (IsAdAvailable() && !IsActionAvailable()) {
            ShowTimerText(rewarded_video::SecondsLeft());
        }
    }
    StartChecking();
}

void RewardedVideoGroup::OnEnable()
{
    // The first enabling comes before Start, which does all of this itself.
    if (!started) {
        return;
    }
    // Hidden, the group's check and its countdown stopped; they would be stale
    // now. The countdown is taken up once the whole dialog is active again.
    StartChecking();
    // Queued after StartChecking, whose CancelInvoke could otherwise drop this call too.
    Invoke([this] { CatchUp(); }, 0.0f);
    if (!listener.Listening()) {
        Timer::Schedule(*this, SUBSCRIBE_DELAY, [this] { AddEvents(); });
    }
}

void RewardedVideoGroup::OnDestroy()
{
    listener.Stop();
}

void RewardedVideoGroup::OnApplicationPause(bool paused)
{
    if (!paused) {
        CatchUp();
    }
}

void RewardedVideoGroup::StartChecking()
{
    // Clears the earlier repeat first, so repeated enabling does not stack several checks.
    CancelInvoke();
    InvokeRepeating([this] { IUpdate(); }, CHECK_SECONDS, CHECK_SECONDS);
}

void RewardedVideoGroup::CatchUp()
{
    // Only a countdown already on display is taken up again; a hidden one stays hidden.
    if (textGroup != nullptr && textGroup->ActiveSelf()) {
        ShowTimerText(rewarded_video::SecondsLeft());
    }
}

void RewardedVideoGroup::AddEvents()
{
    listener.Listen([this](const AdReward& reward) { HandleRewardBasedVideoRewarded(reward); });
}

void RewardedVideoGroup::HandleRewardBasedVideoRewarded(const AdReward& /*reward*/)
{
    SetShown(buttonGroup, false);
    // The full period is used instead of SecondsLeft, so the display does not depend on whether
    // the new stamp has been written yet.
    ShowTimerText(ConfigController::Config().rewardedVideoPeriod);
}

bool RewardedVideoGroup::IsActionAvailable() const
{
    return rewarded_video::PeriodPassed();
}

bool RewardedVideoGroup::IsAdAvailable() const
{
    return rewarded_video::VideoLoaded();
}

bool RewardedVideoGroup::IsAvailableToShow() const
{
    return IsActionAvailable() && IsAdAvailable();
}

void RewardedVideoGroup::OnClick()
{
    if (AdmobController::instance != nullptr) {
        AdmobController::instance->ShowRewardBasedVideo();
    }
    Sound::PlayButtonSound();
}

void RewardedVideoGroup::ShowTimerText(int time)
{
    if (textGroup == nullptr) {
        return;
    }
    textGroup->SetActive(true);
    if (timerText != nullptr) {
        timerText->SetTime(time);
        timerText->Run();
    }
}

void RewardedVideoGroup::OnCountDownComplete()
{
    SetShown(textGroup, false);
    // Without a loaded video both parts stay hidden until a later check finds one.
    if (IsAdAvailable()) {
        SetShown(buttonGroup, true);
    }
}

void RewardedVideoGroup::IUpdate()
{
    SetShown(buttonGroup, IsAvailableToShow());
}

} // namespace Vantorel
