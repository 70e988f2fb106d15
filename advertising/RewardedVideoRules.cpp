/*
 * Answers whether a rewarded video can be offered, from the action clock, the configured period
 * and the current ad controller, and shows messages through the toast.
 */
#include "advertising/RewardedVideoRules.h"

#include "advertising/AdmobController.h"
#include "advertising/ConfigController.h"
#include "framework/CUtils.h"
#include "framework/toast/Toast.h"

#include "engine/format/Rounding.h"

namespace Vantorel::rewarded_video {

bool PeriodPassed()
{
    return CUtils::IsActionAvailable(ACTION_NAME, ConfigController::Config().rewardedVideoPeriod, true);
}

bool VideoLoaded()
{
    const AdmobController* ads = AdmobController::instance;
    return ads != nullptr && ads->rewardBasedVideo != nullptr && ads->rewardBasedVideo->IsLoaded();
}

int SecondsLeft()
{
    // With a period of 90 and 30.5 seconds gone, 59.5 becomes 59. Once the period is over the
    // result can go negative: 90 - 100.5 gives -10.
    const double left = static_cast<double>(ConfigController::Config().rewardedVideoPeriod) -
                        CUtils::GetActionDeltaTime(ACTION_NAME);
    return engine::format::TruncateToInt(left);
}

void Say(const std::string& text, float seconds)
{
    if (Toast::instance != nullptr) {
        Toast::instance->ShowMessage(text, seconds);
    }
}

} // namespace Vantorel::rewarded_video
