// The home scene drawn in a real window with the software renderer: one
// frame of a full field, the cold start to the first drawn frame, and the
// peak memory of a play session.
#include "support/Figures.h"

#include "session/GameSession.h"

#include "game/field/HomeController.h"
#include "game/field/ParkingManager.h"
#include "game/field/ParkingPlace.h"
#include "game/field/Plane.h"
#include "game/field/RunSlotManager.h"
#include "game/state/CurrencyController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdl/Window.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

// The home scene started in its own window on a fresh data folder; the
// folder goes with it.
class HomeInWindow final {
public:
    HomeInWindow(const char* name, int width, int height, bool sound)
    {
        static int counter = 0;
        dir = std::filesystem::temp_directory_path() /
              ("skyfleet-bench-" + std::string(name) + std::to_string(++counter));
        std::filesystem::remove_all(dir);
        window = engine::sdl::Window::Open({width, height, "bench", sound});
        if (!window) {
            return;
        }
        skyfleet::SessionOptions options;
        options.dataDir = dir;
        options.clockStart = 1.8e9;
        options.startScene = 1;
        options.adsFill = 0.0;
        session = std::make_unique<skyfleet::GameSession>(options);
        window->Attach(session->World());
        session->Start();
    }
    ~HomeInWindow()
    {
        session.reset();
        window.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    HomeInWindow(const HomeInWindow&) = delete;
    HomeInWindow& operator=(const HomeInWindow&) = delete;

    [[nodiscard]] bool Opened() const { return session != nullptr; }
    [[nodiscard]] engine::World& World() const { return session->World(); }
    // Run one frame and draw it.
    void DrawnFrame() const
    {
        World().Frame(1.0 / 60);
        window->Render(World());
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::sdl::Window> window;
    std::unique_ptr<skyfleet::GameSession> session;
};

// Every place holds a plane and every runway slot flies one.
void FillTheField(skyfleet::GameSession& session)
{
    auto* home = Vantorel::HomeController::instance;
    Vantorel::CurrencyController::SetBalance(0, 1e9f);
    for (std::size_t i = 0; i < home->parkingManager->places.size(); ++i) {
        home->CheckAndSpawnNewPlane(0, false);
    }
    for (auto* place : home->parkingManager->places) {
        if (auto* plane = place->GetPlane(); plane != nullptr && !home->slotManager->IsFull()) {
            plane->StartFly();
        }
    }
    session.World().Advance(2.0);
}

void RenderedFrameOfTheHomeScene(benchmark::State& state)
{
    HomeInWindow home("frame", 720, 1280, false);
    if (!home.Opened()) {
        state.SkipWithError("no window");
        return;
    }
    home.World().Advance(0.5);
    FillTheField(*home.session);
    for (auto _ : state) {
        home.DrawnFrame();
    }
    state.counters["renderer_is_software"] = home.window->RendererName() == "software" ? 1 : 0;
}
BENCHMARK(RenderedFrameOfTheHomeScene)->Unit(benchmark::kMillisecond);

void ColdStartToFirstDrawnFrame(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = Clock::now();
        auto home = std::make_unique<HomeInWindow>("cold", 450, 800, true);
        if (!home->Opened()) {
            state.SkipWithError("no window");
            return;
        }
        home->DrawnFrame();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        state.PauseTiming();
        home.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ColdStartToFirstDrawnFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Five minutes of play in the window (bought, merged, flying), then the
// process's peak resident memory.
void PeakMemoryOfAPlaySession(benchmark::State& state)
{
    for (auto _ : state) {
        HomeInWindow home("memory", 450, 800, true);
        if (!home.Opened()) {
            state.SkipWithError("no window");
            return;
        }
        FillTheField(*home.session);
        for (int frame = 0; frame < 5 * 60 * 60; ++frame) {
            home.World().Frame(1.0 / 60);
            if (frame % 4 == 0) { // drawing every frame would only repeat the same textures
                home.window->Render(home.World());
            }
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(PeakMemoryOfAPlaySession)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    engine::PlatformLog().SetEchoToStderr(false);
    return bench::RunAndSummarise(argc, argv, [](const bench::FigureReporter& r) {
        bench::PrintTarget("rendered frame of the full home scene (software, 720 x 1280)",
                           r.Nanoseconds("RenderedFrameOfTheHomeScene") / 1e6, 8.0, "ms");
        bench::PrintTarget("cold start to the first drawn frame", r.Nanoseconds("ColdStartToFirstDrawnFrame") / 1e6,
                           300.0, "ms");
        bench::PrintTarget("peak memory of a play session", r.Counter("PeakMemoryOfAPlaySession", "peak_MB"), 150.0,
                           "MB");
    });
}
