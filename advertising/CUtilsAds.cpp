#include "advertising/ConfigController.h"
#include "framework/CUtils.h"

namespace Vantorel {

void CUtils::ShowInterstitialAd()
{
    if (!IsActionAvailable("show_ads", ConfigController::Config().adPeriod, true)) {
        return;
    }
    // The ad facility is not in the game yet, so no interstitial can be
    // loaded: nothing is shown and "show_ads" is not stamped, exactly as when
    // none has loaded, and the next trigger asks again.
}

} // namespace Vantorel
