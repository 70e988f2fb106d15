#pragma once

#include "advertising/AdsFacility.h"
#include "advertising/simulated/AdsSettings.h"

#include "engine/core/Overlay.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class World;
}

namespace Vantorel {

enum class AdKind : std::uint8_t { Banner, Interstitial, RewardedVideo };

// The ads facility of a build without an ad network: every operation and
// event of a mobile network, with deliveries made up as ads.json says (a
// seeded draw per load decides whether it fills), and the ads shown over the
// app as house ads of our own. While a full-screen ad shows, the app is in
// the background, as on a phone. It never reads or sends anything outside
// the process.
class SimulatedAds final : public AdsFacility, public engine::Overlay {
public:
    // A load as the network received it.
    struct RequestRecord {
        AdKind kind;
        std::string unitId;
        AdRequest request;
    };
    // What the ads do now, for the script driver.
    struct Status {
        bool bannerExists = false;
        bool bannerLoaded = false;
        bool bannerShown = false;
        bool interstitialLoaded = false;  // the latest interstitial made
        bool interstitialShowing = false;
        bool rewardedLoaded = false;
        bool rewardedShowing = false;
        int rewardedRemaining = 0; // whole seconds left of the video on screen
    };
    // The most recent loads kept for Requests().
    static constexpr std::size_t REQUEST_HISTORY = 200;
    // What a load for an empty ad unit id fails with.
    static constexpr const char* EMPTY_UNIT_MESSAGE = "Invalid request: the ad unit id is empty";

    // Installs itself as the world's overlay for as long as it lives.
    SimulatedAds(engine::World& world, AdsSettings settings);
    ~SimulatedAds() override;
    SimulatedAds(const SimulatedAds&) = delete;
    SimulatedAds& operator=(const SimulatedAds&) = delete;

    [[nodiscard]] std::unique_ptr<BannerView> MakeBanner(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) override;
    [[nodiscard]] std::unique_ptr<InterstitialAd> MakeInterstitial(const std::string& adUnitId) override;
    [[nodiscard]] RewardBasedVideoAd& RewardedVideo() override;
    [[nodiscard]] std::string TestDeviceId() const override { return settings.testDeviceId; }

    // Loads that start from now on fill at this rate (kept within 0 to 1).
    void SetFillRate(double rate);
    // Loads that start from now on take this long (kept within 0 and the settings' maximum).
    void SetLoadSeconds(double seconds);
    [[nodiscard]] const AdsSettings& Settings() const { return settings; }
    [[nodiscard]] Status CurrentStatus() const;
    // The most recent loads, oldest first.
    [[nodiscard]] const std::deque<RequestRecord>& Requests() const { return requests; }

    // Finished loads and the events raised since the last frame are handed
    // over here; an ad shown during the last frame then covers the app.
    void BeginFrame(double deltaSeconds) override;

    [[nodiscard]] std::vector<Item> Picture(engine::Vec2 screen) const override;
    [[nodiscard]] std::vector<Button> Buttons(engine::Vec2 screen) const override;
    [[nodiscard]] bool Covers(engine::Vec2 screen, engine::Vec2 point) const override;
    void Tap(engine::Vec2 screen, engine::Vec2 point) override;
    void Advance(double seconds) override;

private:
    class Banner;
    class Interstitial;
    class Video;
    using AdId = std::uint64_t;
    enum class LoadState : std::uint8_t { None, Loading, Loaded, Failed, Shown };
    struct Slot {
        AdKind kind = AdKind::Banner;
        std::string unitId;
        LoadState state = LoadState::None;
        double loadDoneAt = 0.0;
        bool fills = false;
        std::string failure;
        bool visible = false; // a banner the game asked to show
        AdSize size = AdSize::SmartBanner;
        AdPosition position = AdPosition::Bottom;
        BannerView* banner = nullptr; // the object whose events the slot raises
        InterstitialAd* interstitial = nullptr;
        RewardBasedVideoAd* video = nullptr;
    };
    struct Page {
        AdId ad = 0;
        AdKind kind = AdKind::Interstitial;
        double elapsed = 0.0;
    };

    // Times are met a hair early, as the frame loop meets its waits.
    static constexpr double TIME_EPSILON = 1e-9;

    // Call fn with the ad object of a slot, whichever kind it is; every kind
    // has the events of loading, opening, closing and leaving.
    template <class Fn>
    static void OnAd(Slot& slot, Fn&& fn)
    {
        switch (slot.kind) {
        case AdKind::Banner:
            fn(*slot.banner);
            break;
        case AdKind::Interstitial:
            fn(*slot.interstitial);
            break;
        case AdKind::RewardedVideo:
            fn(*slot.video);
            break;
        }
    }

    // --- used by the ad objects ---
    AdId Register(Slot slot);
    void Forget(AdId id);
    void Load(AdId id, const AdRequest& request, const std::string& unitId);
    [[nodiscard]] bool IsLoaded(AdId id) const;
    void ShowFullScreen(AdId id);
    void SetVisible(AdId id, bool visible);

    void Raise(AdId id, std::function<void(Slot&)> raise);
    void MoveTime(double seconds);
    void Deliver();
    void ClosePage(bool watched);
    [[nodiscard]] const Slot* VisibleBanner() const;
    [[nodiscard]] double Draw();

    engine::World& world;
    AdsSettings settings;
    std::mt19937_64 random;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true); // the ad objects' test for a gone facility
    std::map<AdId, Slot> slots; // in the order made, so events of one frame keep that order
    AdId nextId = 1;
    AdId latestInterstitial = 0;
    int loading = 0;
    double now = 0.0; // the network's own time: frames while the app runs, Advance while it waits
    std::vector<std::pair<AdId, std::function<void(Slot&)>>> pending;
    std::optional<Page> page;
    bool coverPending = false;
    std::deque<RequestRecord> requests;
    std::unique_ptr<Video> video;
};

} // namespace Vantorel
