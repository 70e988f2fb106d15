#include "advertising/Advertising.h"

#include "advertising/ConfigController.h"
#include "framework/CUtils.h"
#include "framework/FrameworkHooks.h"

#include <string>

namespace Vantorel {

namespace {

void ShowInterstitialWhenDue()
{
    if (!CUtils::IsActionAvailable("show_ads", ConfigController::Config().adPeriod, true)) {
        return;
    }
    // The ad facility is not in the game yet, so no interstitial can be
    // loaded: nothing is shown and "show_ads" is not stamped, exactly as when
    // none has loaded, and the next trigger asks again.
}

} // namespace

void InstallAdvertising()
{
    FrameworkHooks& hooks = Hooks();
    hooks.showInterstitialAd = ShowInterstitialWhenDue;
    hooks.packageId = [] { return ConfigController::Config().androidPackageID; };
}

} // namespace Vantorel
