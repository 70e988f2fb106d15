/*
 * Supplies the functions the framework calls to show ads and read the package id.
 * InstallAdvertising stores them in the shared hooks; each looks up the current controller or
 * configuration when it runs, so neither has to exist at installation.
 */
#include "advertising/Advertising.h"

#include "advertising/AdmobController.h"
#include "advertising/ConfigController.h"
#include "framework/CUtils.h"
#include "framework/FrameworkHooks.h"

#include <string>

namespace Vantorel {

namespace {

constexpr const char* SHOW_ADS = "show_ads";

void ShowInterstitialWhenDue()
{
    // Within the period nothing happens, not even a request.
    if (!CUtils::IsActionAvailable(SHOW_ADS, ConfigController::Config().adPeriod, true)) {
        return;
    }
    AdmobController* ads = AdmobController::instance;
    if (ads == nullptr) {
        return;
    }
    if (ads->ShowInterstitial()) {
        // Stamped only after a show, so the period counts from the last ad shown: with adPeriod
        // 60, a trigger 30 seconds later stops at the first test.
        CUtils::SetActionTime(SHOW_ADS);
        return;
    }
    // None loaded: nothing is stamped, so the next trigger tries again.
    ads->RequestInterstitial();
}

void ShowBanner()
{
    if (AdmobController::instance != nullptr) {
        AdmobController::instance->ShowBanner();
    }
}

void CloseBanner()
{
    if (AdmobController::instance != nullptr && AdmobController::instance->bannerView != nullptr) {
        AdmobController::instance->bannerView->Hide();
    }
}

} // namespace

void InstallAdvertising()
{
    FrameworkHooks& hooks = Hooks();
    hooks.showInterstitialAd = ShowInterstitialWhenDue;
    hooks.showBannerAd = ShowBanner;
    hooks.closeBannerAd = CloseBanner;
    hooks.packageId = [] { return ConfigController::Config().androidPackageID; };
}

} // namespace Vantorel
