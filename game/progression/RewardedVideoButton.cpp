/*
 * Offers a rewarded video on a click and pays the configured rubies once its reward arrives.
 * Enabling schedules the subscription and disabling ends it, with the listener member holding it
 * in between. A click only asks for the video; message and credit come later, through the callback
 * handed to that listener.
 */
#include "game/progression/RewardedVideoButton.h"

#include "advertising/AdmobController.h"
#include "advertising/ConfigController.h"
#include "advertising/RewardedVideoRules.h"
#include "framework/audio/Sound.h"
#include "framework/timer/Timer.h"
#include "game/state/CurrencyController.h"

#include <string>

namespace Vantorel {

namespace {
constexpr int RUBY = 2;
constexpr float MESSAGE_SECONDS = 2.0f;
constexpr float SUBSCRIBE_DELAY = 0.1f;
} // namespace

void RewardedVideoButton::DeclareFields(engine::FieldList& fields)
{
    fields.Operation("OnClick", &RewardedVideoButton::OnClick);
}

void RewardedVideoButton::OnEnable()
{
    Timer::Schedule(*this, SUBSCRIBE_DELAY, [this] { AddEvents(); });
}

void RewardedVideoButton::OnDisable()
{
    listener.Stop();
}

void RewardedVideoButton::AddEvents()
{
    listener.Listen([this](const AdReward& reward) { HandleRewardBasedVideoRewarded(reward); });
}

void RewardedVideoButton::HandleRewardBasedVideoRewarded(const AdReward& /*reward*/)
{
    const int amount = ConfigController::Config().rewardedVideoAmount;
    // An amount of 1 reads "You got 1 free ruby", 5 reads "You got 5 free rubies".
    rewarded_video::Say("You got " + std::to_string(amount) + " free " + (amount == 1 ? "ruby" : "rubies"), MESSAGE_SECONDS);
    CurrencyController::CreditBalance(RUBY, static_cast<float>(amount));
}

bool RewardedVideoButton::IsActionAvailable() const
{
    return rewarded_video::PeriodPassed();
}

bool RewardedVideoButton::IsAdAvailable() const
{
    return rewarded_video::VideoLoaded();
}

bool RewardedVideoButton::IsAvailableToShow() const
{
    return IsActionAvailable() && IsAdAvailable();
}

void RewardedVideoButton::OnClick()
{
    if (IsAvailableToShow()) {
        AdmobController::instance->ShowRewardBasedVideo();
    } else {
        // One message serves both causes: the period is still running, or no video has loaded.
        rewarded_video::Say("Ad is not available at the moment", MESSAGE_SECONDS);
    }
    Sound::PlayButtonSound();
}

} // namespace Vantorel
