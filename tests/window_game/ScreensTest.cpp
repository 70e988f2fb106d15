#include "tools/driver/ScriptDriver.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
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

    // Run the screen's script as `skyfleet --screenshot` does and shoot it;
    // `changed` receives where the named elements are drawn.
    Surface Shoot(const std::string& name, int startScene, int frames, const std::vector<std::string>& changedNames,
                  std::vector<PixelRect>& changed)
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
            return nullptr;
        }
        auto& world = session->World();
        for (int i = 0; i < frames; ++i) {
            window->PumpEvents(world);
            world.Frame(1.0 / 60);
            window->Render(world);
        }
        const auto path = (dir / (name + ".png")).string();
        EXPECT_TRUE(window->Screenshot(world, path));
        const float scale = window->PixelSize().x / static_cast<float>(world.GetPlatform().ScreenWidth());
        for (const auto& element : changedNames) {
            auto* object = world.Find(element, true);
            auto* rect = object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
            auto* canvas = object != nullptr ? engine::RectLayout::CanvasOf(*object) : nullptr;
            if (rect == nullptr || canvas == nullptr) {
                ADD_FAILURE() << element << " is not on a canvas";
                continue;
            }
            const engine::Rect area = rect->CanvasRect();
            const engine::Vec2 a = canvas->CanvasToScreen({area.x, area.y}) * scale;
            const engine::Vec2 b = canvas->CanvasToScreen({area.x + area.width, area.y + area.height}) * scale;
            // A margin for the antialiased edge.
            changed.push_back({static_cast<int>(std::min(a.x, b.x)) - 2, static_cast<int>(std::min(a.y, b.y)) - 2,
                               static_cast<int>(std::max(a.x, b.x)) + 3, static_cast<int>(std::max(a.y, b.y)) + 3});
        }
        session->Quit();
        return Rgba(IMG_Load(path.c_str()));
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
    const Case cases[] = {
        // The clouds drift and the plane circles: where they are now differs.
        {"title", 0, 60, {"TitleCloud1", "TitleCloud2", "TitleCloud3", "TitlePlane"}},
        {"home", 1, 30, {}},
        {"levelup", 1, 30, {}},
        {"merge", 1, 30, {}},
        {"ruby", 1, 30, {}},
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
