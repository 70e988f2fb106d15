#pragma once

#include <functional>
#include <string>

namespace Vantorel {

// What the framework asks of the advertising layer above it. That layer fills
// these in at start (InstallAdvertising); the framework never includes it.
// An empty hook means the layer is absent: no ads, an empty package id.
struct FrameworkHooks final {
    // Offer an interstitial; the hook applies the ad pacing rule.
    std::function<void()> showInterstitialAd;
    // Show the banner; hide it.
    std::function<void()> showBannerAd;
    std::function<void()> closeBannerAd;
    // The store's package id of this game, from the configuration record.
    std::function<std::string()> packageId;
};

// The one set of hooks the framework calls.
[[nodiscard]] FrameworkHooks& Hooks();

} // namespace Vantorel
