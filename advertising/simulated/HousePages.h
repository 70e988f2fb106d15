#pragma once

#include "advertising/BannerView.h"

#include "engine/core/Overlay.h"

#include <vector>

namespace Vantorel {

// How the simulated network's ads look: house ads of our own, laid out on
// the screen. Pure layout; SimulatedAds decides what shows.
namespace house_pages {

using engine::Overlay;

// The name of the button that closes a full-screen ad.
inline constexpr const char* CLOSE_BUTTON = "CloseAdButton";

// Where a banner of that size sits on a screen of this size.
[[nodiscard]] Overlay::Rect BannerRect(engine::Vec2 screen, AdSize size, AdPosition position);
// The banner's picture in its rectangle.
[[nodiscard]] std::vector<Overlay::Item> Banner(Overlay::Rect strip);

// Where the close button of a full-screen ad sits.
[[nodiscard]] Overlay::Rect CloseButtonRect(engine::Vec2 screen);
// The house interstitial; its close button shows once closeIn reaches 0
// (until then the seconds left stand in its place).
[[nodiscard]] std::vector<Overlay::Item> Interstitial(engine::Vec2 screen, double closeIn);
// The video at `elapsed` of `length` seconds, with its countdown and close button.
[[nodiscard]] std::vector<Overlay::Item> Video(engine::Vec2 screen, double elapsed, double length);
// The whole seconds a video's countdown shows.
[[nodiscard]] int SecondsLeft(double elapsed, double length);

} // namespace house_pages

} // namespace Vantorel
