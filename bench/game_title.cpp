// The title screen's frame on the real scene: its clouds drifting on their
// tweens and its plane circling, against the same screen standing still.

#include "scenes/Scenes.h"

#include "framework/motion/MoveOnCircle.h"
#include "framework/motion/MoveOnLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

#include "support/Figures.h"

#include "tests/support/GameTestWorld.h"

#include <benchmark/benchmark.h>

namespace {

// Microseconds, so main divides the nanoseconds it reads by 1000 before comparing. The label set
// in TitleFrame spells the same 20 out by hand, so change both together.
constexpr double FRAME_TARGET_US = 20.0;

// The title scene on a fresh store, a second into its life (the fade-in
// over, every tween under way).
class TitleBench final : public GameTestWorld {
public:
    TitleBench()
    {
        scenes::RegisterScenes(world());
        world().LoadSceneNow(scenes::FIRST_SCENE);
        // Run the clock forward here, outside any timing loop, so neither benchmark measures
        // loading or the fade-in.
        Advance(1.0);
    }
    [[nodiscard]] int Moving()
    {
        return static_cast<int>(world().FindComponents<Vantorel::MoveOnLine>().size() +
                                world().FindComponents<Vantorel::MoveOnCircle>().size());
    }
};

void TitleFrame(benchmark::State& state)
{
    TitleBench bench;
    if (bench.Moving() == 0) {
        state.SkipWithError("nothing moves on the title screen");
        return;
    }
    // Sample one cloud's position before the loop and compare it afterwards. If the two are equal,
    // the frames timed a screen without its motion, and the run is reported as an error instead of
    // a flatteringly low figure.
    const auto& cloud = bench.world().FindComponents<Vantorel::MoveOnLine>().front()->Object();
    const engine::Vec3 before = cloud.Position();
    for (auto _ : state) {
        bench.Frame();
    }
    if (cloud.Position() == before) {
        state.SkipWithError("the clouds stood still");
    }
    state.counters["moving"] = bench.Moving();
    state.SetLabel("target <= 20 us of game logic per frame, clouds and plane moving");
}
BENCHMARK(TitleFrame)->Unit(benchmark::kMicrosecond);

void TitleFrameStill(benchmark::State& state)
{
    TitleBench bench;
    // A cloud is stopped twice over: its tween is killed in the world's Tweens, and its component
    // is disabled. The circling plane below only needs its component disabled. The objects
    // themselves stay in the scene, so the difference to TitleFrame is the cost of motion alone.
    for (auto* line : bench.world().FindComponents<Vantorel::MoveOnLine>()) {
        bench.world().Get<engine::Tweens>().Kill(line->Object());
        line->SetEnabled(false);
    }
    for (auto* circle : bench.world().FindComponents<Vantorel::MoveOnCircle>()) {
        circle->SetEnabled(false);
    }
    for (auto _ : state) {
        bench.Frame();
    }
    state.SetLabel("the same screen with nothing moving");
}
BENCHMARK(TitleFrameStill)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunAndSummarise(argc, argv, [](const bench::FigureReporter& figures) {
        bench::PrintTarget("title frame with its motion", figures.Nanoseconds("TitleFrame") / 1000.0, FRAME_TARGET_US,
                           "us");
        // Both targets are 0, which PrintRatio takes as none, so this line shows the ratio without
        // a verdict.
        bench::PrintRatio(figures, "title frame against the still screen", "TitleFrame", "TitleFrameStill", 0, 0);
    });
}
