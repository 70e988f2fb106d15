#pragma once

#include "advertising/BannerView.h"
#include "advertising/InterstitialAd.h"
#include "advertising/RewardBasedVideoAd.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantorel {

class AdsFacility;

// Owns the game's three ads: makes and loads them when it starts, reloads
// them after use, and logs every ad event. Lives for the whole run on the
// persistent root object; the rest of the game reaches it through CUtils.
class AdmobController final : public engine::Behaviour<AdmobController> {
public:
    AdmobController() = default;
    // A copy (the root object's template made live) holds no ads yet.
    AdmobController(const AdmobController& other) : Behaviour(other) {}

    std::unique_ptr<BannerView> bannerView;       // made once, at start
    std::unique_ptr<InterstitialAd> interstitial; // replaced on every request
    RewardBasedVideoAd* rewardBasedVideo = nullptr; // the facility's shared object, taken at start

    // The controller created last, or nullptr.
    static AdmobController* instance;

    // Make the smart banner at the bottom for the configured id, subscribe its events and load it.
    void RequestBanner();
    // Make a new interstitial for the configured id (replacing the held one), subscribe and load it.
    void RequestInterstitial();
    // Take the facility's rewarded-video object and subscribe its events; once.
    void InitRewardedVideo();
    // Load the rewarded video for the configured id.
    void RequestRewardBasedVideo();
    // The request every load sends.
    [[nodiscard]] AdRequest CreateAdRequest() const;
    // Show the held interstitial when it has loaded; whether it did.
    bool ShowInterstitial();
    // Show the given interstitial when it is there and loaded.
    static void ShowInterstitial(InterstitialAd* ad);
    // Show the banner, when there is one.
    void ShowBanner();
    // Hide the banner, when there is one.
    void HideBanner();
    // Show the rewarded video when it has loaded, else say in the log that it is not ready.
    void ShowRewardBasedVideo();

    // --- the ad events, each writing its log line ---
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    // Also requests the next interstitial.
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    // Only logs: the reward is paid by the rewarded-video components.
    void HandleRewardBasedVideoRewarded(const AdReward& reward);
    // Reloads the video, then logs.
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

    void Awake() override;
    // Banner, interstitial, rewarded video, its first load; in that order.
    void Start() override;
    void OnDestroy() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    [[nodiscard]] AdsFacility* Facility() const;

    std::vector<engine::Subscription> bannerEvents;
    std::vector<engine::Subscription> interstitialEvents;
    std::vector<engine::Subscription> videoEvents;
};

} // namespace Vantorel
