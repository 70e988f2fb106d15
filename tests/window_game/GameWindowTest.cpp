#include "session/GameSession.h"

#include "game/field/HomeController.h"
#include "game/field/ParkingManager.h"
#include "game/field/ParkingPlace.h"

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The game in a real (offscreen) window, played with the mouse as a finger.
class GameWindowTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::unique_ptr<engine::sdl::Window> window;
    std::unique_ptr<skyfleet::GameSession> session;

    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::PlatformLog().SetEchoToStderr(false);
        std::random_device seed;
        dir = std::filesystem::temp_directory_path() / ("skyfleet-window-" + std::to_string(seed()));
        window = engine::sdl::Window::Open();
        ASSERT_NE(window, nullptr);
        skyfleet::SessionOptions options;
        options.dataDir = dir / "data";
        options.clockStart = 1.8e9;
        options.startScene = 0; // the app starts at the title
        options.adsFill = 0.0;
        session = std::make_unique<skyfleet::GameSession>(options);
        window->Attach(session->World());
        session->Start();
    }
    void TearDown() override
    {
        session.reset();
        window.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        engine::PlatformLog().SetFile("");
    }

    engine::World& World() { return session->World(); }

    void Play(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            window->PumpEvents(World());
            World().Frame(1.0 / 60);
            window->Render(World());
        }
    }

    // Press and release the named button where it is drawn, as the mouse would.
    void Click(const std::string& name)
    {
        auto* object = World().Find(name);
        ASSERT_NE(object, nullptr) << name;
        engine::Vec2 center;
        ASSERT_TRUE(World().Get<engine::UiSystem>().ScreenCenterOf(*object->GetComponent<engine::RectTransform>(), center));
        World().GetInput().PointerDown(center);
        Play(1.0 / 30);
        World().GetInput().PointerUp(center);
        Play(1.0 / 30);
    }

    Surface Shot(const std::string& name)
    {
        const auto path = (dir / name).string();
        EXPECT_TRUE(window->Screenshot(World(), path));
        return Surface(IMG_Load(path.c_str()));
    }
};

// Sum of channel differences over a square around a pixel.
long Difference(SDL_Surface* a, SDL_Surface* b, engine::Vec2 at, int half)
{
    Surface ca(SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0));
    Surface cb(SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0));
    long total = 0;
    for (int y = static_cast<int>(at.y) - half; y <= static_cast<int>(at.y) + half; ++y) {
        for (int x = static_cast<int>(at.x) - half; x <= static_cast<int>(at.x) + half; ++x) {
            if (x < 0 || y < 0 || x >= ca->w || y >= ca->h) {
                continue;
            }
            const auto* pa = static_cast<const Uint8*>(ca->pixels) + y * ca->pitch + x * 4;
            const auto* pb = static_cast<const Uint8*>(cb->pixels) + y * cb->pitch + x * 4;
            for (int c = 0; c < 3; ++c) {
                total += std::abs(pa[c] - pb[c]);
            }
        }
    }
    return total;
}

TEST_F(GameWindowTest, TitleLeadsHome_AndABoughtPlaneIsDrawnOnTheFirstPlace)
{
    Play(0.5);
    EXPECT_EQ(World().ActiveSceneIndex(), 0);
    Click("PlayButton");
    Play(1.5); // fade out, load, fade in
    ASSERT_EQ(World().ActiveSceneIndex(), 1);
    ASSERT_NE(Vantorel::HomeController::instance, nullptr);

    auto* place = Vantorel::HomeController::instance->parkingManager->GetPlace(0);
    ASSERT_NE(place, nullptr);
    const auto at = engine::Camera::Main(World())->WorldToScreen(place->Object().Position());
    const auto before = Shot("before.png");
    Click("BuyButton");
    Play(1.0);
    const auto after = Shot("after.png");
    ASSERT_TRUE(before && after);
    ASSERT_NE(place->GetPlane(), nullptr);
    EXPECT_GT(Difference(before.get(), after.get(), at, 12), 25 * 25 * 3 * 20)
        << "the pixels of the first place changed";
}

TEST_F(GameWindowTest, ResizedWindow_RefitsTheHomeScene)
{
    Click("PlayButton");
    Play(1.5);
    ASSERT_EQ(World().ActiveSceneIndex(), 1);
    window->SetSize(500, 1100); // a tall phone
    Play(0.2);
    auto* camera = engine::Camera::Main(World());
    ASSERT_NE(camera, nullptr);
    EXPECT_GT(camera->orthographicSize, 6.4f) << "extra world shows above and below";
    EXPECT_NEAR(camera->HalfWidth(), 3.6f, 0.05f) << "the full design width stays visible";
}

} // namespace
