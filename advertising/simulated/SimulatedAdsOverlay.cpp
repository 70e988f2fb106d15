// The simulated network's ads on the screen: what shows over the app, where
// its buttons are, and what a touch on it does.
#include "advertising/simulated/SimulatedAds.h"

#include "advertising/simulated/HousePages.h"

namespace Vantorel {

const SimulatedAds::Slot* SimulatedAds::VisibleBanner() const
{
    for (const auto& [id, slot] : slots) {
        if (slot.kind == AdKind::Banner && slot.visible && slot.state == LoadState::Loaded) {
            return &slot;
        }
    }
    return nullptr;
}

std::vector<engine::Overlay::Item> SimulatedAds::Picture(engine::Vec2 screen) const
{
    if (page && page->kind == AdKind::RewardedVideo) {
        return house_pages::Video(screen, page->elapsed, settings.videoSeconds);
    }
    if (page) {
        return house_pages::Interstitial(screen, settings.interstitialCloseSeconds - page->elapsed);
    }
    if (const Slot* banner = VisibleBanner()) {
        return house_pages::Banner(house_pages::BannerRect(screen, banner->size, banner->position));
    }
    return {};
}

std::vector<engine::Overlay::Button> SimulatedAds::Buttons(engine::Vec2 screen) const
{
    const bool closable = page && (page->kind == AdKind::RewardedVideo ||
                                   page->elapsed + TIME_EPSILON >= settings.interstitialCloseSeconds);
    if (!closable) {
        return {};
    }
    return {Button{house_pages::CLOSE_BUTTON, house_pages::CloseButtonRect(screen)}};
}

bool SimulatedAds::Covers(engine::Vec2 screen, engine::Vec2 point) const
{
    if (page) {
        return true;
    }
    const Slot* banner = VisibleBanner();
    return banner != nullptr && house_pages::BannerRect(screen, banner->size, banner->position).Contains(point);
}

void SimulatedAds::Tap(engine::Vec2 screen, engine::Vec2 point)
{
    if (page) {
        for (const auto& button : Buttons(screen)) {
            if (button.rect.Contains(point)) {
                ClosePage(false);
                return;
            }
        }
        // A tap on the ad itself would open the advertised store page: the
        // network says so, but nothing leaves the process.
        Raise(page->ad, [](Slot& s) { OnAd(s, [](auto& ad) { ad.onAdLeavingApplication.Invoke(); }); });
        return;
    }
    if (!Covers(screen, point)) {
        return;
    }
    // A tap on the banner opens the advertised page over the app and leaves
    // for it, and the app is back at once: nothing leaves the process.
    const Slot* banner = VisibleBanner();
    for (const auto& [id, slot] : slots) {
        if (&slot == banner) {
            Raise(id, [](Slot& s) { s.banner->onAdOpening.Invoke(); });
            Raise(id, [](Slot& s) { s.banner->onAdLeavingApplication.Invoke(); });
            Raise(id, [](Slot& s) { s.banner->onAdClosed.Invoke(); });
            return;
        }
    }
}

} // namespace Vantorel
