/*
 * Runs a make-believe ad network in which each ad is a slot in a map and the game holds a thin
 * object that knows only the slot's id. A load fixes its outcome and finish time when it starts;
 * moving time forward completes it. Events are never raised inside the call that causes them: they
 * queue up and go out at the start of a frame. At most one full-screen page is open at once, and
 * while it covers the app, time comes through Advance instead of frames.
 */
#include "advertising/simulated/SimulatedAds.h"

#include "advertising/simulated/HousePages.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Vantorel {

namespace {

// Empty text counts as blank too, since all_of holds for an empty range. The unsigned char matters
// because isspace is undefined for negative values.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

// The ad objects handed to the game forward to the facility, and do nothing
// once it is gone.
class SimulatedAds::Banner final : public BannerView {
public:
    Banner(SimulatedAds& ads_, AdId id_) : ads(ads_), alive(ads_.alive), id(id_) {}
    ~Banner() override
    {
        // The reference dangles once the facility is gone, so the weak pointer must be tested
        // before each use of it. Forgetting the slot also drops events still queued for this ad.
        if (!alive.expired()) {
            ads.Forget(id);
        }
    }
    Banner(const Banner&) = delete;
    Banner& operator=(const Banner&) = delete;

    void LoadAd(const AdRequest& request) override
    {
        if (!alive.expired()) {
            // The empty unit id is ignored here: a banner keeps the one it was made with, and only
            // the rewarded video takes its unit from the load.
            ads.Load(id, request, {});
        }
    }
    void Show() override { SetVisible(true); }
    void Hide() override { SetVisible(false); }

private:
    void SetVisible(bool visible)
    {
        if (!alive.expired()) {
            ads.SetVisible(id, visible);
        }
    }

    SimulatedAds& ads;
    std::weak_ptr<bool> alive;
    AdId id;
};

class SimulatedAds::Interstitial final : public InterstitialAd {
public:
    Interstitial(SimulatedAds& ads_, AdId id_) : ads(ads_), alive(ads_.alive), id(id_) {}
    ~Interstitial() override
    {
        if (!alive.expired()) {
            ads.Forget(id);
        }
    }
    Interstitial(const Interstitial&) = delete;
    Interstitial& operator=(const Interstitial&) = delete;

    void LoadAd(const AdRequest& request) override
    {
        if (!alive.expired()) {
            ads.Load(id, request, {});
        }
    }
    // The alive test has to come first, as the short circuit is what keeps a dead facility from
    // being asked.
    [[nodiscard]] bool IsLoaded() const override { return !alive.expired() && ads.IsLoaded(id); }
    void Show() override
    {
        if (!alive.expired()) {
            ads.ShowFullScreen(id);
        }
    }

private:
    SimulatedAds& ads;
    std::weak_ptr<bool> alive;
    AdId id;
};

// Owned by the facility, so it never outlives it.
class SimulatedAds::Video final : public RewardBasedVideoAd {
public:
    Video(SimulatedAds& ads_, AdId id_) : ads(ads_), id(id_) {}

    void LoadAd(const AdRequest& request, const std::string& adUnitId) override { ads.Load(id, request, adUnitId); }
    [[nodiscard]] bool IsLoaded() const override { return ads.IsLoaded(id); }
    void Show() override { ads.ShowFullScreen(id); }

private:
    SimulatedAds& ads;
    AdId id;
};

// The generator takes its seed from the member, not from the moved-from parameter, which relies on
// settings being declared before random. The single rewarded video gets its slot here, with no ad
// unit until its first load.
SimulatedAds::SimulatedAds(engine::World& world_, AdsSettings settings_)
    : world(world_), settings(std::move(settings_)), random(settings.seed)
{
    Slot slot;
    slot.kind = AdKind::RewardedVideo;
    const AdId id = Register(slot);
    video = std::make_unique<Video>(*this, id);
    slots.at(id).video = video.get();
    world.GetPlatform().SetOverlay(this);
}

SimulatedAds::~SimulatedAds()
{
    // This is the only strong pointer, so resetting it turns the remaining banners and
    // interstitials into no-ops at once.
    alive.reset();
    // Another overlay may have been installed since; that one must stay.
    if (world.GetPlatform().GetOverlay() == this) {
        world.GetPlatform().SetOverlay(nullptr);
    }
}

// --- the facility -----------------------------------------------------------

std::unique_ptr<BannerView> SimulatedAds::MakeBanner(const std::string& adUnitId, AdSize size, AdPosition position)
{
    Slot slot;
    slot.kind = AdKind::Banner;
    slot.unitId = adUnitId;
    slot.size = size;
    slot.position = position;
    const AdId id = Register(slot);
    auto banner = std::make_unique<Banner>(*this, id);
    // The slot must exist first, because the object needs its id. The slot's pointer owns nothing:
    // the caller owns the banner, whose destructor removes the slot.
    slots.at(id).banner = banner.get();
    return banner;
}

std::unique_ptr<InterstitialAd> SimulatedAds::MakeInterstitial(const std::string& adUnitId)
{
    Slot slot;
    slot.kind = AdKind::Interstitial;
    slot.unitId = adUnitId;
    const AdId id = Register(slot);
    auto interstitial = std::make_unique<Interstitial>(*this, id);
    slots.at(id).interstitial = interstitial.get();
    // Used for the status alone. Once this interstitial is forgotten the status reports none
    // loaded, even if an older one is.
    latestInterstitial = id;
    return interstitial;
}

RewardBasedVideoAd& SimulatedAds::RewardedVideo()
{
    return *video;
}

void SimulatedAds::SetFillRate(double rate)
{
    // The finite test is needed because clamp would let a NaN through. Loads under way keep the
    // outcome already drawn for them.
    settings.fillRate = std::isfinite(rate) ? std::clamp(rate, 0.0, 1.0) : settings.fillRate;
}

void SimulatedAds::SetLoadSeconds(double seconds)
{
    settings.loadSeconds = std::isfinite(seconds) ? std::clamp(seconds, 0.0, AdsSettings::MAX_SECONDS) : settings.loadSeconds;
}

SimulatedAds::Status SimulatedAds::CurrentStatus() const
{
    Status status;
    for (const auto& [id, slot] : slots) {
        // Only the oldest banner is reported. Its shown flag is what the game asked for, so it can
        // be true before the banner has loaded.
        if (slot.kind == AdKind::Banner && !status.bannerExists) {
            status.bannerExists = true;
            status.bannerLoaded = slot.state == LoadState::Loaded;
            status.bannerShown = slot.visible;
        }
    }
    if (const auto it = slots.find(latestInterstitial); it != slots.end()) {
        status.interstitialLoaded = it->second.state == LoadState::Loaded;
    }
    status.rewardedLoaded = video->IsLoaded();
    if (page) {
        status.interstitialShowing = page->kind == AdKind::Interstitial;
        status.rewardedShowing = page->kind == AdKind::RewardedVideo;
        if (status.rewardedShowing) {
            status.rewardedRemaining = house_pages::SecondsLeft(page->elapsed, settings.videoSeconds);
        }
    }
    return status;
}

// --- slots --------------------------------------------------------------------

SimulatedAds::AdId SimulatedAds::Register(Slot slot)
{
    // Ids start at 1 and are not reused, so 0 can mean no ad and a late event cannot reach a newer
    // one.
    const AdId id = nextId++;
    slots.emplace(id, std::move(slot));
    return id;
}

void SimulatedAds::Forget(AdId id)
{
    const auto it = slots.find(id);
    if (it == slots.end()) {
        return;
    }
    // The counter must match the number of slots in the Loading state, because MoveTime skips its
    // scan when it is 0.
    if (it->second.state == LoadState::Loading) {
        --loading;
    }
    slots.erase(it);
    // Closing after the erase means the close event finds no slot and is dropped, but the app
    // still comes back from the background.
    if (page && page->ad == id) {
        ClosePage(false); // its owner let go of it while it showed
    }
}

void SimulatedAds::Load(AdId id, const AdRequest& request, const std::string& unitId)
{
    Slot& slot = slots.at(id);
    if (slot.kind == AdKind::RewardedVideo) {
        slot.unitId = unitId;
    }
    requests.push_back({slot.kind, slot.unitId, request});
    if (requests.size() > REQUEST_HISTORY) {
        requests.pop_front();
    }
    // A repeated load restarts the wait and draws again, but must not be counted twice. Loading
    // over a ready ad gives that ad up.
    if (slot.state != LoadState::Loading) {
        ++loading;
    }
    slot.state = LoadState::Loading;
    // A request without an ad unit never reaches the network's fill.
    if (IsBlank(slot.unitId)) {
        // Due at once, yet still reported through the queue like other failures. No random number
        // is drawn, so the sequence for later loads is unchanged.
        slot.loadDoneAt = now;
        slot.fills = false;
        slot.failure = EMPTY_UNIT_MESSAGE;
        return;
    }
    slot.loadDoneAt = now + settings.loadSeconds;
    // A draw is below 1 and can be 0, so the strict comparison makes a rate of 0 never fill and a
    // rate of 1 always fill.
    slot.fills = Draw() < settings.fillRate;
    slot.failure = settings.failureMessage;
}

bool SimulatedAds::IsLoaded(AdId id) const
{
    const auto it = slots.find(id);
    return it != slots.end() && it->second.state == LoadState::Loaded;
}

void SimulatedAds::ShowFullScreen(AdId id)
{
    Slot& slot = slots.at(id);
    if (slot.state != LoadState::Loaded || page) {
        return; // nothing to show, or the screen is taken
    }
    // Leaving Loaded means one load can be shown only once; another show needs a new load.
    slot.state = LoadState::Shown;
    page = Page{id, slot.kind, 0.0};
    // Covering waits for BeginFrame, so the opening events are delivered before the app goes to
    // the background.
    coverPending = true;
    Raise(id, [](Slot& s) { OnAd(s, [](auto& ad) { ad.onAdOpening.Invoke(); }); });
    if (slot.kind == AdKind::RewardedVideo) {
        Raise(id, [](Slot& s) { s.video->onAdStarted.Invoke(); });
    }
}

void SimulatedAds::SetVisible(AdId id, bool visible)
{
    // Independent of loading: a banner shown early appears as soon as its load succeeds.
    slots.at(id).visible = visible;
}

// --- time and delivery ------------------------------------------------------

double SimulatedAds::Draw()
{
    // 53 random bits as a fraction in [0, 1): the same on every platform.
    return static_cast<double>(random() >> 11) * 0x1.0p-53;
}

void SimulatedAds::Raise(AdId id, std::function<void(Slot&)> raise)
{
    // Stored by id, not by reference, as the slot may be erased before delivery.
    pending.emplace_back(id, std::move(raise));
}

void SimulatedAds::MoveTime(double seconds)
{
    now += seconds;
    if (loading == 0) {
        return;
    }
    for (auto& [id, slot] : slots) {
        // Ten frames of 0.1 add up to slightly less than 1.0; the epsilon lets a one-second load
        // finish on the tenth.
        if (slot.state != LoadState::Loading || now + TIME_EPSILON < slot.loadDoneAt) {
            continue;
        }
        --loading;
        slot.state = slot.fills ? LoadState::Loaded : LoadState::Failed;
        if (slot.fills) {
            Raise(id, [](Slot& s) { OnAd(s, [](auto& ad) { ad.onAdLoaded.Invoke(); }); });
        } else {
            // The message is copied because a new load could overwrite the slot's text before this
            // event goes out.
            Raise(id, [message = slot.failure](Slot& s) {
                OnAd(s, [&message](auto& ad) { ad.onAdFailedToLoad.Invoke(message); });
            });
        }
    }
}

void SimulatedAds::Deliver()
{
    // Handlers may raise more (a closed interstitial asks for the next one):
    // those wait for the next frame.
    auto due = std::move(pending);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before handlers
    // add to it.
    pending.clear();
    for (auto& [id, raise] : due) {
        // Looked up afresh for each event, since an earlier handler in the batch may have
        // destroyed the ad.
        if (const auto it = slots.find(id); it != slots.end()) {
            raise(it->second);
        }
    }
}

void SimulatedAds::BeginFrame(double deltaSeconds)
{
    MoveTime(deltaSeconds);
    if (!pending.empty()) {
        Deliver();
    }
    if (coverPending) {
        coverPending = false;
        // A handler that just ran may have destroyed the ad and so closed its page; covering then
        // would leave the app stuck in the background.
        if (page) {
            world.SetBackground(engine::World::Background::Covered, true);
        }
    }
}

void SimulatedAds::Advance(double seconds)
{
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) {
        return;
    }
    // Loads go on finishing behind an open page, but their events wait for the next BeginFrame.
    MoveTime(seconds);
    if (page && page->kind == AdKind::RewardedVideo) {
        page->elapsed += seconds;
        // A video closes itself at its end, and this is the one path that grants the reward. An
        // interstitial only ages and waits for a tap.
        if (page->elapsed + TIME_EPSILON >= settings.videoSeconds) {
            ClosePage(true);
        }
    } else if (page) {
        page->elapsed += seconds;
    }
}

void SimulatedAds::ClosePage(bool watched)
{
    // Needs an open page. The copy keeps the ad's id and kind usable after the reset.
    const Page closing = *page;
    page.reset();
    // Queued ahead of the close event, so the game hears of the reward first.
    if (closing.kind == AdKind::RewardedVideo && watched) {
        Raise(closing.ad, [reward = AdReward{settings.rewardType, settings.rewardAmount}](Slot& s) {
            s.video->onAdRewarded.Invoke(reward);
        });
    }
    Raise(closing.ad, [](Slot& s) { OnAd(s, [](auto& ad) { ad.onAdClosed.Invoke(); }); });
    world.SetBackground(engine::World::Background::Covered, false);
}

} // namespace Vantorel
