/*
 * Works out where the simulated ads sit and returns them as lists of overlay items, using nothing
 * but the screen size and the times passed in. Both full-screen layouts start from one shared page
 * of backdrop, art and badge, and then append their own countdown, bar or close button. Lists run
 * from back to front, so a fill precedes the label or bar that belongs on it. The banner and close
 * button rectangles are separate functions because the facility tests taps against the same
 * rectangles that are drawn here.
 */
#include "advertising/simulated/HousePages.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Vantorel::house_pages {

namespace {

using engine::Color;
using engine::Vec2;
using Item = Overlay::Item;
using Rect = Overlay::Rect;

// Pages are drawn for a 720 × 1280 portrait design and scaled to the screen.
constexpr float DESIGN_WIDTH = 720.0f;
constexpr float DESIGN_HEIGHT = 1280.0f;
// A smart banner is 50 units high on a screen 360 units wide; a plain one is 320 × 50.
constexpr float BANNER_HEIGHT_PER_WIDTH = 50.0f / 360.0f;
constexpr float PLAIN_BANNER_SHARE = 320.0f / 360.0f;
// Caps the width-based height on landscape screens: 1920 × 1080 would give a smart banner about
// 267 pixels high, and the cap makes it 162.
constexpr float MAX_BANNER_SHARE_OF_HEIGHT = 0.15f;

const Color PAGE_BACKGROUND{0.02f, 0.04f, 0.09f, 1.0f};
const Color BADGE{1.0f, 0.8f, 0.25f, 1.0f};
const Color BADGE_TEXT{0.1f, 0.1f, 0.1f, 1.0f};
const Color SHADE{0.0f, 0.0f, 0.0f, 0.55f};
const Color BAR_BACK{1.0f, 1.0f, 1.0f, 0.25f};
const Color BAR_FRONT{1.0f, 0.8f, 0.25f, 1.0f};

// Design pixels to screen pixels, for a page that must fit whole.
float Unit(Vec2 screen)
{
    // The smaller ratio wins, so neither side overflows: 1080 × 1920 gives 1.5, while 1920 × 1080
    // gives min(2.67, 0.84), about 0.84. A negative screen size becomes 0, which collapses the
    // design to nothing instead of flipping it.
    return std::max(std::min(screen.x / DESIGN_WIDTH, screen.y / DESIGN_HEIGHT), 0.0f);
}

Item Fill(Rect rect, Color color)
{
    Item item;
    item.kind = Item::Kind::Fill;
    item.rect = rect;
    item.color = color;
    return item;
}

Item Picture(Rect rect, std::string sprite)
{
    Item item;
    item.kind = Item::Kind::Picture;
    item.rect = rect;
    item.sprite = std::move(sprite);
    return item;
}

Item Label(Rect rect, std::string text, float fontPixels, Color color, bool bold = false)
{
    Item item;
    item.kind = Item::Kind::Label;
    item.rect = rect;
    item.text = std::move(text);
    item.fontPixels = fontPixels;
    item.color = color;
    item.bold = bold;
    return item;
}

// A full-screen page: a dark backdrop, the art fitted whole and centred, the "Ad" badge.
std::vector<Item> Page(Vec2 screen, const char* art)
{
    const float u = Unit(screen);
    const float width = DESIGN_WIDTH * u;
    const float height = DESIGN_HEIGHT * u;
    std::vector<Item> items{Fill({0.0f, 0.0f, screen.x, screen.y}, PAGE_BACKGROUND),
                            Picture({(screen.x - width) * 0.5f, (screen.y - height) * 0.5f, width, height}, art)};
    // The badge hangs from the screen's corner, not the art's, so on a wide screen it may sit on
    // the bare backdrop beside the picture.
    const Rect badge{24.0f * u, 24.0f * u, 64.0f * u, 40.0f * u};
    items.push_back(Fill(badge, BADGE));
    items.push_back(Label(badge, "Ad", 26.0f * u, BADGE_TEXT, true));
    return items;
}

} // namespace

Rect BannerRect(Vec2 screen, AdSize size, AdPosition position)
{
    // On a screen 720 wide the smart banner is 720 × 100 and the plain one 640 × 100. The height
    // cap leaves the width alone, so a capped strip is flatter than its design.
    const float width = size == AdSize::SmartBanner ? screen.x : screen.x * PLAIN_BANNER_SHARE;
    const float tall = size == AdSize::SmartBanner ? screen.x * BANNER_HEIGHT_PER_WIDTH : width * 50.0f / 320.0f;
    // Rounded before top is derived from it, so a bottom banner still ends exactly at the screen's
    // edge.
    const float height = std::round(std::min(tall, screen.y * MAX_BANNER_SHARE_OF_HEIGHT));
    const float top = position == AdPosition::Top ? 0.0f : screen.y - height;
    return {(screen.x - width) * 0.5f, top, width, height};
}

std::vector<Item> Banner(Rect strip)
{
    return {Fill(strip, PAGE_BACKGROUND), Picture(strip, "ad_house_banner")};
}

Rect CloseButtonRect(Vec2 screen)
{
    const float u = Unit(screen);
    const float size = 80.0f * u;
    return {screen.x - size - 24.0f * u, 24.0f * u, size, size};
}

std::vector<Item> Interstitial(Vec2 screen, double closeIn)
{
    auto items = Page(screen, "ad_house_interstitial");
    const Rect close = CloseButtonRect(screen);
    // Rounding up keeps the number at 1 until the wait is over: 2.1 seconds left reads 3, and 0.2
    // reads 1.
    if (closeIn > 0.0) {
        items.push_back(Fill(close, SHADE));
        items.push_back(Label(close, std::to_string(static_cast<int>(std::ceil(closeIn))), 36.0f * Unit(screen),
                              Color::White(), true));
    } else {
        items.push_back(Picture(close, "button_close"));
    }
    return items;
}

std::vector<Item> Video(Vec2 screen, double elapsed, double length)
{
    const float u = Unit(screen);
    auto items = Page(screen, "ad_house_video");
    const Rect countdown{100.0f * u, 24.0f * u, 320.0f * u, 40.0f * u};
    items.push_back(Fill(countdown, SHADE));
    items.push_back(Label(countdown, "Reward in " + std::to_string(SecondsLeft(elapsed, length)) + " s", 26.0f * u,
                          Color::White()));
    const Rect bar{0.0f, screen.y - 10.0f * u, screen.x, 10.0f * u};
    // A video without length counts as finished, which avoids dividing by zero. At 6 of 15 seconds
    // the share is 0.4, so the bar fills 288 of 720 pixels.
    const double share = length > 0.0 ? std::clamp(elapsed / length, 0.0, 1.0) : 1.0;
    items.push_back(Fill(bar, BAR_BACK));
    items.push_back(Fill({bar.x, bar.y, bar.width * static_cast<float>(share), bar.height}, BAR_FRONT));
    // Present from the first second, because a video may be closed at any time; only watching to
    // the end earns the reward.
    items.push_back(Picture(CloseButtonRect(screen), "button_close"));
    return items;
}

int SecondsLeft(double elapsed, double length)
{
    // The small subtraction absorbs rounding error in summed frame times: 10.000000000001 seconds
    // left shows 10, not 11.
    const double left = std::ceil(length - elapsed - 1e-9);
    // The cap keeps the conversion within a 32-bit int, and a time that is not a number fails the
    // comparison and gives 0.
    return left > 0.0 ? static_cast<int>(std::min(left, 1e9)) : 0;
}

} // namespace Vantorel::house_pages
