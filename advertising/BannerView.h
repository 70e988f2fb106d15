#pragma once

#include "advertising/AdRequest.h"

#include "engine/core/Event.h"

#include <cstdint>
#include <string>

namespace Vantorel {

enum class AdSize : std::uint8_t {
    Banner,      // 320 × 50
    SmartBanner, // the screen's width, a height that suits the screen
};

enum class AdPosition : std::uint8_t { Top, Bottom };

// A banner ad of the ads facility. Its events arrive on the main thread at
// the start of a frame, never inside the call that caused them.
class BannerView {
public:
    virtual ~BannerView() = default;

    // Ask for an ad; the outcome arrives as onAdLoaded or onAdFailedToLoad.
    virtual void LoadAd(const AdRequest& request) = 0;
    // Make the banner visible (it shows its ad once one has loaded).
    virtual void Show() = 0;
    // Make it invisible.
    virtual void Hide() = 0;

    engine::Event<> onAdLoaded;
    engine::Event<const std::string&> onAdFailedToLoad; // the network's message
    engine::Event<> onAdOpening;
    engine::Event<> onAdClosed;
    engine::Event<> onAdLeavingApplication;
};

} // namespace Vantorel
