// The home scene drawn in a real window with the software renderer: one
// frame of a full field, the cold start to the first drawn frame, and the
// peak memory of a play session.
#include "support/Figures.h"
#include "support/HomeWindow.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;
using bench::FillTheField;
using bench::HomeInWindow;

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

// With where the time went: the window, the session, the first frame (the
// sprites' pictures read and turned into textures, the texts rendered).
void ColdStartToFirstDrawnFrame(benchmark::State& state)
{
    double window = 0.0;
    double session = 0.0;
    double frame = 0.0;
    double fastest = 1e9; // on a busy machine the mean carries others' work
    for (auto _ : state) {
        const auto start = Clock::now();
        auto home = std::make_unique<HomeInWindow>("cold", 450, 800, true);
        if (!home->Opened()) {
            state.SkipWithError("no window");
            return;
        }
        const auto started = Clock::now();
        home->DrawnFrame();
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        fastest = std::min(fastest, std::chrono::duration<double>(end - start).count());
        window += home->windowSeconds;
        session += home->sessionSeconds;
        frame += std::chrono::duration<double>(end - started).count();
        state.PauseTiming();
        home.reset();
        state.ResumeTiming();
    }
    const auto ms = [&state](double seconds) { return seconds * 1e3 / static_cast<double>(state.iterations()); };
    state.counters["window_ms"] = ms(window);
    state.counters["session_ms"] = ms(session);
    state.counters["frame_ms"] = ms(frame);
    state.counters["fastest_ms"] = fastest * 1e3;
}
BENCHMARK(ColdStartToFirstDrawnFrame)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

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
                           15.0, "ms");
        bench::PrintTarget("peak memory of a play session", r.Counter("PeakMemoryOfAPlaySession", "peak_MB"), 150.0,
                           "MB");
    });
}
