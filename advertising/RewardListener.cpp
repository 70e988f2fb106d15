/*
 * Ties the subscriptions on the shared video to one paid flag, which each opening clears and the
 * first reward after it sets.
 */
#include "advertising/RewardListener.h"

#include "advertising/AdmobController.h"

namespace Vantorel {

bool RewardListener::Listen(std::function<void(const AdReward&)> handler, std::function<void()> closedEarly)
{
    const AdmobController* ads = AdmobController::instance;
    // An empty handler is refused here too, before any subscription held from an earlier call is
    // touched.
    if (ads == nullptr || ads->rewardBasedVideo == nullptr || !handler) {
        return false;
    }
    // Held by shared_ptr because the lambdas use the flag after this call has returned.
    auto paid = std::make_shared<bool>(false);
    opening = ads->rewardBasedVideo->onAdOpening.Subscribe([paid] { *paid = false; });
    rewarded = ads->rewardBasedVideo->onAdRewarded.Subscribe([paid, handler = std::move(handler)](const AdReward& reward) {
        if (!*paid) {
            *paid = true;
            handler(reward);
        }
    });
    if (closedEarly) {
        closed = ads->rewardBasedVideo->onAdClosed.Subscribe([paid, closedEarly = std::move(closedEarly)] {
            if (!*paid) {
                closedEarly();
            }
        });
    }
    return true;
}

void RewardListener::Stop()
{
    rewarded.Reset();
    opening.Reset();
    closed.Reset();
}

} // namespace Vantorel
