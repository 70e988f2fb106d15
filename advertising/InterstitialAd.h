#pragma once

#include "advertising/AdRequest.h"

#include "engine/core/Event.h"

#include <string>

namespace Vantorel {

// A full-screen ad of the ads facility, shown once. Its events arrive on the
// main thread at the start of a frame, never inside the call that caused them.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    // Ask for an ad; the outcome arrives as onAdLoaded or onAdFailedToLoad.
    virtual void LoadAd(const AdRequest& request) = 0;
    // An ad has loaded and has not been shown yet.
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    // Cover the screen with the loaded ad; nothing when none is loaded.
    virtual void Show() = 0;

    engine::Event<> onAdLoaded;
    engine::Event<const std::string&> onAdFailedToLoad; // the network's message
    engine::Event<> onAdOpening;
    engine::Event<> onAdClosed;
    engine::Event<> onAdLeavingApplication;
};

} // namespace Vantorel
