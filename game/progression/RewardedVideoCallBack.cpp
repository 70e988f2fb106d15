/*
 * Waits for a watched video from shortly after its start until it is destroyed, then pays the
 * configured rubies, tells the player and stamps the time that the waiting period is counted from.
 */
#include "game/progression/RewardedVideoCallBack.h"

#include "advertising/ConfigController.h"
#include "framework/CUtils.h"
#include "framework/timer/Timer.h"
#include "game/progression/GameTexts.h"
#include "game/state/CurrencyController.h"
#include "game/state/Rules.h"

#include <string>

namespace Vantorel {

namespace {
constexpr float MESSAGE_SECONDS = 3.0f;
constexpr float SUBSCRIBE_DELAY = 0.1f;
} // namespace

void RewardedVideoCallBack::Start()
{
    Timer::Schedule(*this, SUBSCRIBE_DELAY, [this] { AddEvents(); });
}

void RewardedVideoCallBack::OnDestroy()
{
    // The listener's callback holds a pointer to this object, so the listening must end with it.
    listener.Stop();
}

void RewardedVideoCallBack::AddEvents()
{
    listener.Listen([this](const AdReward& reward) { HandleRewardBasedVideoRewarded(reward); },
                    [] { rewarded_video::Say(Texts().videoClosedEarly, MESSAGE_SECONDS); });
}

void RewardedVideoCallBack::HandleRewardBasedVideoRewarded(const AdReward& /*reward*/)
{
    const int amount = ConfigController::Config().rewardedVideoAmount;
    (void)Pay(Currency::Ruby, static_cast<double>(amount));
    rewarded_video::Say("You've received " + std::to_string(amount) + " rubies", MESSAGE_SECONDS);
    // Without this stamp the payout would start no new waiting period.
    CUtils::SetActionTime(ACTION_NAME);
}

} // namespace Vantorel
