#pragma once

#include "advertising/BannerView.h"
#include "advertising/InterstitialAd.h"
#include "advertising/RewardBasedVideoAd.h"

#include "engine/core/Subsystem.h"

#include <memory>
#include <string>

namespace engine {
class World;
}

namespace Vantorel {

// The mobile ads facility the game shows its ads through: the simulated
// network of this build, or an adapter of a real network on a phone. It is
// a service of the world so that it can hand its events over at the start
// of a frame, on the main thread.
class AdsFacility : public engine::Subsystem {
public:
    // A banner for the ad unit, of that size, at that edge of the screen; hidden until shown.
    [[nodiscard]] virtual std::unique_ptr<BannerView> MakeBanner(const std::string& adUnitId, AdSize size,
                                                                 AdPosition position) = 0;
    // A fresh interstitial for the ad unit, not loaded yet.
    [[nodiscard]] virtual std::unique_ptr<InterstitialAd> MakeInterstitial(const std::string& adUnitId) = 0;
    // The one rewarded-video object; it lives as long as the facility.
    [[nodiscard]] virtual RewardBasedVideoAd& RewardedVideo() = 0;
    // The id under which this device gets test ads.
    [[nodiscard]] virtual std::string TestDeviceId() const = 0;

    // The facility installed on the world, or nullptr.
    [[nodiscard]] static AdsFacility* Of(const engine::World& world);
};

} // namespace Vantorel
