#include "tools/driver/ScriptDriver.h"

#include "game/progression/LevelUpBonus.h"

#include "engine/core/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

const std::filesystem::path SCREENS = std::filesystem::path(SKYFLEET_SOURCE_DIR) / "tests/window_game/screens";

// Takes the loaded surface and gives back its RGBA copy.
Surface Rgba(SDL_Surface* loaded)
{
    const Surface surface(loaded);
    return Surface(surface == nullptr ? nullptr : SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Where a UI element is drawn, in screenshot pixels.
struct PixelRect final {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    [[nodiscard]] bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// The screens as they were drawn when the scenes were built in code, shot
// again from their scripts: the same pixels but for antialiasing noise, and
// but for the elements whose look was mended on purpose.
class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0); // as the references were drawn
        engine::PlatformLog().SetEchoToStderr(false);
        std::random_device seed;
        dir = std::filesystem::temp_directory_path() / ("skyfleet-screens-" + std::to_string(seed()));
        window = engine::sdl::Window::Open();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        window.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        engine::PlatformLog().SetFile("");
    }

    // Run the screen's script as `skyfleet --screenshot` does, draw `frames`
    // more frames and hand the world to `look` before the session quits.
    void Play(const std::string& name, int startScene, int frames, const std::function<void(engine::World&)>& look)
    {
        std::ifstream in(SCREENS / (name + ".txt"));
        std::stringstream script;
        script << in.rdbuf();
        skyfleet::SessionOptions options;
        options.dataDir = dir / name;
        options.clockStart = engine::ParseLocalDateTime("2026-12-24 09:00:00");
        options.startScene = startScene;
        std::ostringstream out;
        std::ostringstream err;
        skyfleet::ScriptDriver driver(options, out, err);
        driver.OnWorldCreated([this](engine::World& world) { window->Attach(world); });
        EXPECT_EQ(driver.Run(script.str(), false), skyfleet::ScriptDriver::Status::Ok) << err.str();
        auto* session = driver.Session();
        if (session == nullptr || !session->Running()) {
            ADD_FAILURE() << name << " did not run";
            return;
        }
        auto& world = session->World();
        for (int i = 0; i < frames; ++i) {
            window->PumpEvents(world);
            world.Frame(1.0 / 60);
            window->Render(world);
        }
        look(world);
        session->Quit();
    }

    // The frame as it stands, read back from a screenshot.
    Surface Snap(engine::World& world, const std::string& name)
    {
        const auto path = (dir / (name + ".png")).string();
        EXPECT_TRUE(window->Screenshot(world, path));
        return Rgba(IMG_Load(path.c_str()));
    }

    // Where an object is drawn, in screenshot pixels, with a margin for the
    // antialiased edge: a UI element's rectangle or a world sprite's.
    std::optional<PixelRect> DrawnArea(engine::World& world, const std::string& name)
    {
        auto* object = world.Find(name, true);
        if (object == nullptr) {
            return std::nullopt;
        }
        const float scale = window->PixelSize().x / static_cast<float>(world.GetPlatform().ScreenWidth());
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

    // Shoot the screen; `changed` receives where the named objects are drawn.
    Surface Shoot(const std::string& name, int startScene, int frames, const std::vector<std::string>& changedNames,
                  std::vector<PixelRect>& changed)
    {
        Surface shot;
        Play(name, startScene, frames, [&](engine::World& world) {
            for (const auto& element : changedNames) {
                if (const auto area = DrawnArea(world, element)) {
                    changed.push_back(*area);
                } else {
                    ADD_FAILURE() << element << " is drawn neither on a canvas nor in the world";
                }
            }
            shot = Snap(world, name);
        });
        return shot;
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::sdl::Window> window;
};

TEST_F(ScreensTest, TitleHomeAndPanels_LookAsTheyDidWhenBuiltInCode)
{
    struct Case {
        const char* name;
        int startScene;
        int frames;
        std::vector<std::string> changedOnPurpose;
    };
    // The HUD gained a pause button, shortened balances and a boost button that wiggles.
    const std::vector<std::string> hud = {"PauseButton", "EarningPerSecText", "CoinText", "BoostButton"};
    const auto with = [](std::vector<std::string> names, std::initializer_list<std::string> more) {
        names.insert(names.end(), more);
        return names;
    };
    const Case cases[] = {
        // The clouds drift and the plane circles: where they are now differs.
        {"title", 0, 60, {"TitleCloud1", "TitleCloud2", "TitleCloud3", "TitlePlane"}},
        // The level badge fits three digits, the level bar fills from its left
        // end inside the bar, the runway pad holds ten slots; the panels' band
        // is deep enough for a white title.
        {"home", 1, 30, with(hud, {"LevelBadge", "LevelBar", "RunwayPad"})},
        // Dark texts, the reward pictures in one row.
        {"levelup", 1, 30, with(hud, {"LevelBadge", "LevelBar", "RunwayPad", "LevelBonusPanelPanel"})},
        // No hidden look behind the new plane.
        {"merge", 1, 30, with(hud, {"LevelBadge", "LevelBar", "RunwayPad", "MergePlanePanelPanel"})},
        {"ruby", 1, 30, with(hud, {"LevelBadge", "LevelBar", "RunwayPad", "RubyShopDialogPanel"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PixelRect> changed;
        const Surface now = Shoot(c.name, c.startScene, c.frames, c.changedOnPurpose, changed);
        const Surface before = Rgba(IMG_Load((SCREENS / (std::string(c.name) + ".png")).string().c_str()));
        ASSERT_TRUE(now && before);
        ASSERT_EQ(now->w, before->w);
        ASSERT_EQ(now->h, before->h);
        int differing = 0;
        int compared = 0;
        for (int y = 0; y < now->h; ++y) {
            for (int x = 0; x < now->w; ++x) {
                if (std::any_of(changed.begin(), changed.end(), [x, y](const PixelRect& r) { return r.Contains(x, y); })) {
                    continue;
                }
                ++compared;
                const auto* a = static_cast<const Uint8*>(now->pixels) + y * now->pitch + x * 4;
                const auto* b = static_cast<const Uint8*>(before->pixels) + y * before->pitch + x * 4;
                int worst = 0;
                for (int channel = 0; channel < 3; ++channel) {
                    worst = std::max(worst, std::abs(a[channel] - b[channel]));
                }
                differing += worst > 40 ? 1 : 0;
            }
        }
        EXPECT_LE(differing, compared / 500) << differing << " of " << compared << " pixels differ";
    }
}

} // namespace

namespace {

// Relative luminance of an sRGB colour, as the WCAG contrast ratio has it.
double Luminance(double r, double g, double b)
{
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double Contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The worst contrast between a text's colour and what is drawn behind its
// glyphs: the frame is shot with the text and without it, the pixels that
// differ are its glyphs, and the shot without it is what lies behind them.
// `glyphs` counts them.
double WorstContrastBehind(const engine::Text& text, const Surface& with, const Surface& without, int& glyphs)
{
    const double ink = Luminance(text.color.r, text.color.g, text.color.b);
    double worst = 21.0;
    glyphs = 0;
    for (int y = 0; y < with->h; ++y) {
        for (int x = 0; x < with->w; ++x) {
            const auto* a = static_cast<const Uint8*>(with->pixels) + y * with->pitch + x * 4;
            const auto* b = static_cast<const Uint8*>(without->pixels) + y * without->pitch + x * 4;
            int diff = 0;
            for (int channel = 0; channel < 3; ++channel) {
                diff = std::max(diff, std::abs(a[channel] - b[channel]));
            }
            // Faint antialiased fringes tell little about the ink.
            if (diff < 48) {
                continue;
            }
            ++glyphs;
            worst = std::min(worst, Contrast(ink, Luminance(b[0] / 255.0, b[1] / 255.0, b[2] / 255.0)));
        }
    }
    return worst;
}

TEST_F(ScreensTest, LevelUpPanel_EveryTextReadsOnWhatIsBehindIt)
{
    constexpr double LEAST = 4.5;
    int measured = 0;
    Play("levelup", 1, 30, [&](engine::World& world) {
        auto* panel = world.Find("LevelBonusPanel", true);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->ActiveInHierarchy());
        auto* bonus = panel->GetComponent<Vantorel::LevelUpBonus>();
        ASSERT_NE(bonus, nullptr);
        // Places and runway; coins; places, runway and rubies.
        for (const int level : {2, 3, 7}) {
            bonus->ShowLevelUpBonus(level);
            world.Frame(1.0 / 60);
            for (auto* text : panel->GetComponentsInChildren<engine::Text>(false)) {
                if (text->text.empty()) {
                    continue;
                }
                SCOPED_TRACE("level " + std::to_string(level) + ", " + text->Object().Name());
                const Surface with = Snap(world, "with");
                text->SetEnabled(false);
                const Surface without = Snap(world, "without");
                text->SetEnabled(true);
                ASSERT_TRUE(with && without);
                int glyphs = 0;
                EXPECT_GE(WorstContrastBehind(*text, with, without, glyphs), LEAST);
                EXPECT_GT(glyphs, 20) << "the text is drawn";
                ++measured;
            }
        }
    });
    EXPECT_EQ(measured, 11) << "title, level and claim label thrice, the coin and the ruby amount";
}

} // namespace
