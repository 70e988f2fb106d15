// The hooks, and the part of CUtils that goes through them.
#include "framework/FrameworkHooks.h"

#include "framework/CUtils.h"

namespace Vantorel {

FrameworkHooks& Hooks()
{
    static FrameworkHooks hooks;
    return hooks;
}

void CUtils::ShowInterstitialAd()
{
    if (const auto& show = Hooks().showInterstitialAd) {
        show();
    }
}

void CUtils::ShowBannerAd()
{
    if (const auto& show = Hooks().showBannerAd) {
        show();
    }
}

void CUtils::CloseBannerAd()
{
    if (const auto& close = Hooks().closeBannerAd) {
        close();
    }
}

void CUtils::OpenStore()
{
    const auto& packageId = Hooks().packageId;
    OpenStore(packageId ? packageId() : std::string());
}

} // namespace Vantorel
