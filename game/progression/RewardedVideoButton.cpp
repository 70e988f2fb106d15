/*
 * Runs a watch button from press to payout. Enabling it schedules the subscription to the reward
 * and starts a regular refresh of caption and colour; disabling it stops the listener and the
 * refresh. A press tests the waiting period first and the loaded video second, then shows the
 * video or a message. The reward comes back through the listener, whose handler credits the rubies
 * and refreshes the look.
 */
#include "game/progression/RewardedVideoButton.h"

#include "advertising/AdmobController.h"
#include "advertising/ConfigController.h"
#include "advertising/RewardedVideoRules.h"
#include "framework/audio/Sound.h"
#include "framework/timer/Timer.h"
#include "framework/widgets/CExtension.h"
#include "game/progression/GameTexts.h"
#include "game/state/CurrencyController.h"
#include "game/state/Rules.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace Vantorel {

namespace {
constexpr float MESSAGE_SECONDS = 2.0f;
constexpr float SUBSCRIBE_DELAY = 0.1f;
constexpr float CHECK_SECONDS = 1.0f;
constexpr const char* TIME_MARK = "{time}";
} // namespace

void RewardedVideoButton::DeclareFields(engine::FieldList& fields)
{
    fields.Field("caption", &RewardedVideoButton::caption)
        .Field("readyText", &RewardedVideoButton::readyText)
        .Field("look", &RewardedVideoButton::look)
        .Field("waitColor", &RewardedVideoButton::waitColor)
        .Operation("OnClick", &RewardedVideoButton::OnClick);
}

void RewardedVideoButton::OnEnable()
{
    Timer::Schedule(*this, SUBSCRIBE_DELAY, [this] { AddEvents(); });
    // Drawn at once, because the first repeat comes only after CHECK_SECONDS and the caption could
    // show an old time until then.
    UpdateLook();
    InvokeRepeating([this] { UpdateLook(); }, CHECK_SECONDS, CHECK_SECONDS);
}

void RewardedVideoButton::OnDisable()
{
    // Each enabling subscribes and starts its repeat anew, so both are ended here.
    listener.Stop();
    CancelInvoke();
}

void RewardedVideoButton::AddEvents()
{
    listener.Listen([this](const AdReward& reward) { HandleRewardBasedVideoRewarded(reward); },
                    [] { rewarded_video::Say(Texts().videoClosedEarly, MESSAGE_SECONDS); });
}

void RewardedVideoButton::UpdateLook()
{
    const bool waiting = !IsActionAvailable();
    if (caption != nullptr) {
        caption->text = waiting ? CExtension::MinutesSeconds(rewarded_video::SecondsLeft()) : readyText;
    }
    if (look != nullptr) {
        look->color = waiting ? waitColor : engine::Color::White();
    }
}

void RewardedVideoButton::HandleRewardBasedVideoRewarded(const AdReward& /*reward*/)
{
    const int amount = ConfigController::Config().rewardedVideoAmount;
    // The noun follows the amount: 1 gives "1 free ruby", 5 gives "5 free rubies".
    rewarded_video::Say("You got " + std::to_string(amount) + " free " + (amount == 1 ? "ruby" : "rubies"), MESSAGE_SECONDS);
    (void)Pay(Currency::Ruby, static_cast<double>(amount));
    // Nothing in this handler writes the stamp, so the wait shows here only if the stamp is
    // already there; otherwise a later repeat picks it up.
    UpdateLook();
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
    if (!IsActionAvailable()) {
        // A copy, because the mark is replaced in place and the shared text must keep it for the
        // next press.
        std::string text = Texts().videoWait;
        // A text without the mark is shown unchanged.
        if (const auto at = text.find(TIME_MARK); at != std::string::npos) {
            text.replace(at, std::string_view(TIME_MARK).size(), CExtension::MinutesSeconds(rewarded_video::SecondsLeft()));
        }
        rewarded_video::Say(text, MESSAGE_SECONDS);
    } else if (IsAdAvailable()) {
        AdmobController::instance->ShowRewardBasedVideo();
    } else {
        rewarded_video::Say("Ad is not available at the moment", MESSAGE_SECONDS);
    }
    Sound::PlayButtonSound();
}

} // namespace Vantorel
