// The open shop drawn in a real window with the software renderer, beside
// the same home scene without it: the shop's list of sixteen rows, most of
// them scrolled out of view, must cost little more than the field it covers.
#include "support/Figures.h"
#include "support/HomeWindow.h"

#include "game/field/HomeController.h"

#include "engine/core/Log.h"

#include <cstdlib>

namespace {

constexpr double TARGET_RATIO = 1.2;

// The full field of the home benchmark, with the shop open over it or not.
void RenderedFrame(benchmark::State& state, bool shopOpen)
{
    bench::HomeInWindow home(shopOpen ? "shop" : "field", 720, 1280, false);
    if (!home.Opened()) {
        state.SkipWithError("no window");
        return;
    }
    home.World().Advance(0.5);
    bench::FillTheField(*home.session);
    if (shopOpen) {
        Vantorel::HomeController::instance->ShowShopDialog();
        home.World().Advance(1.0); // past its opening animation
    }
    for (auto _ : state) {
        home.DrawnFrame();
    }
    state.counters["renderer_is_software"] = home.window->RendererName() == "software" ? 1 : 0;
}

void RenderedFrameWithoutTheShop(benchmark::State& state)
{
    RenderedFrame(state, false);
}
BENCHMARK(RenderedFrameWithoutTheShop)->Unit(benchmark::kMillisecond);

void RenderedFrameOfTheOpenShop(benchmark::State& state)
{
    RenderedFrame(state, true);
}
BENCHMARK(RenderedFrameOfTheOpenShop)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    engine::PlatformLog().SetEchoToStderr(false);
    return bench::RunAndSummarise(argc, argv, [](const bench::FigureReporter& r) {
        bench::PrintRatio(r, "rendered frame of the open shop (software, 720 x 1280)", "RenderedFrameOfTheOpenShop",
                          "RenderedFrameWithoutTheShop", TARGET_RATIO, 0.0);
    });
}
