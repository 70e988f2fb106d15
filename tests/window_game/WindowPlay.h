#pragma once

// The window tests' kit: an offscreen window with the game attached through
// the script driver, the mouse as the finger, and screenshots read back as
// pixels.

#include "tools/driver/ScriptDriver.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Graphic.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace windowtest {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Takes the loaded surface and gives back its RGBA copy (nullptr without one).
inline Surface Rgba(SDL_Surface* loaded)
{
    const Surface surface(loaded);
    return Surface(surface == nullptr ? nullptr : SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Where something is drawn, in screenshot pixels (x1 and y1 excluded).
struct PixelRect final {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    [[nodiscard]] bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    [[nodiscard]] bool Inside(const PixelRect& outer) const
    {
        return x0 >= outer.x0 && y0 >= outer.y0 && x1 <= outer.x1 && y1 <= outer.y1;
    }
    [[nodiscard]] engine::Vec2 Center() const
    {
        return {static_cast<float>(x0 + x1) * 0.5f, static_cast<float>(y0 + y1) * 0.5f};
    }
};

// The red, green, blue and alpha bytes of a pixel of an RGBA surface.
inline const Uint8* PixelAt(const Surface& s, int x, int y)
{
    return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
}

// The largest difference of a colour channel between two pixels.
inline int ChannelGap(const Uint8* a, const Uint8* b)
{
    int gap = 0;
    for (int channel = 0; channel < 3; ++channel) {
        gap = std::max(gap, std::abs(a[channel] - b[channel]));
    }
    return gap;
}

// Calls fn(x, y) for every pixel of the area that lies on the surface.
template <class Fn>
void ForEachPixel(const Surface& s, const PixelRect& area, Fn&& fn)
{
    for (int y = std::max(area.y0, 0); y < std::min(area.y1, s->h); ++y) {
        for (int x = std::max(area.x0, 0); x < std::min(area.x1, s->w); ++x) {
            fn(x, y);
        }
    }
}

// The whole of a surface.
inline PixelRect All(const Surface& s)
{
    return {0, 0, s->w, s->h};
}

// Sum of the channel differences of two shots of one size over an area.
inline long Difference(const Surface& a, const Surface& b, const PixelRect& area)
{
    long total = 0;
    ForEachPixel(a, area, [&](int x, int y) {
        const Uint8* pa = PixelAt(a, x, y);
        const Uint8* pb = PixelAt(b, x, y);
        for (int channel = 0; channel < 3; ++channel) {
            total += std::abs(pa[channel] - pb[channel]);
        }
    });
    return total;
}

// How many pixels of the area differ by more than `tolerance` in some channel.
inline int DifferingPixels(const Surface& a, const Surface& b, const PixelRect& area, int tolerance = 24)
{
    int count = 0;
    ForEachPixel(a, area, [&](int x, int y) { count += ChannelGap(PixelAt(a, x, y), PixelAt(b, x, y)) > tolerance; });
    return count;
}

// The mean of the three colour channels over an area (0 black to 255 white).
inline double Brightness(const Surface& s, const PixelRect& area)
{
    double sum = 0.0;
    long count = 0;
    ForEachPixel(s, area, [&](int x, int y) {
        const Uint8* p = PixelAt(s, x, y);
        sum += (p[0] + p[1] + p[2]) / 3.0;
        ++count;
    });
    return count == 0 ? 0.0 : sum / static_cast<double>(count);
}

// Draws the world as it stands into a PNG and reads it back.
inline Surface Snap(engine::sdl::Window& window, engine::World& world, const std::filesystem::path& png)
{
    EXPECT_TRUE(window.Screenshot(world, png.string())) << png;
    return Rgba(IMG_Load(png.string().c_str()));
}

// Where an object is drawn, in screenshot pixels, with a margin for the
// antialiased edge: a UI element's rectangle or a world sprite's.
inline std::optional<PixelRect> DrawnArea(const engine::sdl::Window& window, engine::World& world,
                                          const engine::GameObject* object)
{
    if (object == nullptr) {
        return std::nullopt;
    }
    const float scale = window.PixelSize().x / static_cast<float>(world.GetPlatform().ScreenWidth());
    engine::Vec2 a;
    engine::Vec2 b;
    auto* rect = object->GetComponent<engine::RectTransform>();
    auto* canvas = rect != nullptr ? engine::RectLayout::CanvasOf(*object) : nullptr;
    auto* sprite = object->GetComponent<engine::SpriteRenderer>();
    auto* camera = engine::Camera::Main(world);
    if (rect != nullptr && canvas != nullptr) {
        const engine::Rect area = rect->CanvasRect();
        a = canvas->CanvasToScreen({area.x, area.y}) * scale;
        b = canvas->CanvasToScreen({area.x + area.width, area.y + area.height}) * scale;
    } else if (sprite != nullptr && camera != nullptr) {
        const engine::Vec3 at = object->Position();
        const engine::Vec2 half = sprite->WorldSize() * 0.5f;
        a = camera->WorldToScreen({at.x - half.x, at.y - half.y, at.z}) * scale;
        b = camera->WorldToScreen({at.x + half.x, at.y + half.y, at.z}) * scale;
    } else {
        return std::nullopt;
    }
    return PixelRect{static_cast<int>(std::min(a.x, b.x)) - 2, static_cast<int>(std::min(a.y, b.y)) - 2,
                     static_cast<int>(std::max(a.x, b.x)) + 3, static_cast<int>(std::max(a.y, b.y)) + 3};
}
inline std::optional<PixelRect> DrawnArea(const engine::sdl::Window& window, engine::World& world,
                                          const std::string& name)
{
    return DrawnArea(window, world, world.Find(name, true));
}

// What an object and its children put on the screen at this moment: the
// pixels that change when their graphics are switched off.
struct Footprint final {
    int pixels = 0;
    PixelRect bounds; // of those pixels; empty without any
};

// The game in an offscreen window, started by the script driver, so a test
// can mix driver commands with the window's own mouse and key events.
class WindowGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0); // software drawing, as the reference shots
        engine::PlatformLog().SetEchoToStderr(false);
        std::random_device seed;
        dir = std::filesystem::temp_directory_path() / ("skyfleet-window-" + std::to_string(seed()));
        window = engine::sdl::Window::Open();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        driver.reset();
        window.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        engine::PlatformLog().SetFile("");
    }

    // Start the game in the window at a scene, with the ad network filling
    // loads at `adsFill`.
    void StartGame(int startScene, double adsFill)
    {
        skyfleet::SessionOptions options;
        options.dataDir = dir / "data";
        options.clockStart = 1.8e9;
        options.startScene = startScene;
        options.adsFill = adsFill;
        driver = std::make_unique<skyfleet::ScriptDriver>(options, out, err);
        driver->OnWorldCreated([this](engine::World& world) { window->Attach(world); });
        Run("");
    }
    // Driver commands on the running game, as a script would give them.
    void Run(const std::string& script)
    {
        ASSERT_NE(driver, nullptr);
        ASSERT_EQ(driver->Run(script, false), skyfleet::ScriptDriver::Status::Ok) << script << err.str();
    }

    [[nodiscard]] skyfleet::GameSession& Session() const { return *driver->Session(); }
    [[nodiscard]] engine::World& World() const { return Session().World(); }
    [[nodiscard]] engine::Vec2 Screen() const { return window->PixelSize(); }

    // Turns of the window's loop: its events, a frame of `step`, the drawing.
    void Play(double seconds, double step = 1.0 / 60)
    {
        for (int i = 0; i < static_cast<int>(seconds / step + 0.5); ++i) {
            (void)window->Step(World(), step);
        }
    }

    // The frame as it stands.
    Surface Shot(const std::string& name) { return Snap(*window, World(), dir / (name + ".png")); }
    std::optional<PixelRect> AreaOf(const std::string& name) { return DrawnArea(*window, World(), name); }
    std::optional<PixelRect> AreaOf(const engine::GameObject& object) { return DrawnArea(*window, World(), &object); }

    // Where the mouse finds the named element, in window pixels (one per
    // screen pixel in the offscreen window).
    engine::Vec2 CenterOf(const std::string& name)
    {
        const auto area = AreaOf(name);
        EXPECT_TRUE(area.has_value()) << name << " is not drawn";
        return area ? area->Center() : engine::Vec2{};
    }

    void Mouse(Uint32 type, engine::Vec2 at)
    {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.state = SDL_BUTTON_LMASK;
            event.motion.x = static_cast<int>(at.x);
            event.motion.y = static_cast<int>(at.y);
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = static_cast<int>(at.x);
            event.button.y = static_cast<int>(at.y);
        }
        SDL_PushEvent(&event);
    }
    // A left click at a point, each half a couple of frames apart.
    void ClickAt(engine::Vec2 at)
    {
        Mouse(SDL_MOUSEBUTTONDOWN, at);
        Play(1.0 / 30);
        Mouse(SDL_MOUSEBUTTONUP, at);
        Play(1.0 / 30);
    }
    void Click(const std::string& name) { ClickAt(CenterOf(name)); }
    // Press at `from` and move the held mouse to `to` over `frames` frames;
    // the button stays down.
    void DragHeld(engine::Vec2 from, engine::Vec2 to, int frames)
    {
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        Play(1.0 / 60);
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            Mouse(SDL_MOUSEMOTION, from + (to - from) * t);
            Play(1.0 / 60);
        }
    }
    // A key pressed and let go.
    void Key(SDL_Keycode key)
    {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = key;
            SDL_PushEvent(&event);
        }
        Play(1.0 / 60);
    }

    // The last `dump` of the game, parsed.
    nlohmann::json Dump()
    {
        Run("dump");
        std::string line;
        std::istringstream lines(out.str());
        for (std::string next; std::getline(lines, next);) {
            line = next;
        }
        return nlohmann::json::parse(line, nullptr, false);
    }

    // What the named object and its children draw now (no frame passes).
    Footprint FootprintOf(const std::string& name)
    {
        auto* root = World().Find(name, true);
        EXPECT_NE(root, nullptr) << name;
        return root == nullptr ? Footprint{} : FootprintOf(*root);
    }
    Footprint FootprintOf(const engine::GameObject& root)
    {
        Footprint found;
        const std::string name = root.Name();
        const Surface with = Shot(name + "-with");
        std::vector<engine::Graphic*> switched;
        for (auto* graphic : root.GetComponentsInChildren<engine::Graphic>()) {
            if (graphic->IsEnabled()) {
                graphic->SetEnabled(false);
                switched.push_back(graphic);
            }
        }
        const Surface without = Shot(name + "-without");
        for (auto* graphic : switched) {
            graphic->SetEnabled(true);
        }
        if (!with || !without) {
            ADD_FAILURE() << "no shot";
            return found;
        }
        found.bounds = {with->w, with->h, 0, 0};
        ForEachPixel(with, All(with), [&](int x, int y) {
            if (ChannelGap(PixelAt(with, x, y), PixelAt(without, x, y)) > 24) {
                ++found.pixels;
                found.bounds = {std::min(found.bounds.x0, x), std::min(found.bounds.y0, y),
                                std::max(found.bounds.x1, x + 1), std::max(found.bounds.y1, y + 1)};
            }
        });
        if (found.pixels == 0) {
            found.bounds = {};
        }
        return found;
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::sdl::Window> window;
    std::ostringstream out;
    std::ostringstream err;
    std::unique_ptr<skyfleet::ScriptDriver> driver;
};

} // namespace windowtest
