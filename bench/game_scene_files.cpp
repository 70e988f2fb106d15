// Loading the home scene from its files, as a scene change does: every file
// read and checked by a new reader (scene, templates, sprites' sizes), then
// built into a fresh world with its plane templates. Beside it its two
// halves: reading and checking alone, and building an already read document.
#include "scenes/HomeScene.h"
#include "scenes/SceneFiles.h"

#include "engine/core/World.h"
#include "engine/scene/SceneReader.h"

#include "support/Figures.h"

#include "tests/support/GameTestWorld.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A world as a scene load finds it: empty, with the store of the fresh
// installation bound (components read it when they wake).
class FreshWorlds final {
public:
    [[nodiscard]] static std::unique_ptr<engine::World> Make() { return std::make_unique<engine::World>(); }

private:
    GameTestWorld installation;
};

void LoadHomeSceneFromItsFiles(benchmark::State& state)
{
    const FreshWorlds worlds;
    std::size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = FreshWorlds::Make();
        state.ResumeTiming();
        scenes::BuildHomeScene(*world);
        state.PauseTiming();
        objects = world->Objects().size();
        world.reset();
        state.ResumeTiming();
    }
    if (objects == 0) {
        state.SkipWithError("the home scene did not build");
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.SetLabel("target <= 5 ms");
}
BENCHMARK(LoadHomeSceneFromItsFiles)->Unit(benchmark::kMillisecond)->Repetitions(5);

void ReadAndCheckHomeSceneFiles(benchmark::State& state)
{
    for (auto _ : state) {
        engine::SceneReader reader = scenes::GameSceneReader();
        const engine::SceneRead read = reader.ReadScene("home");
        if (!read) {
            state.SkipWithError(read.error.Text().c_str());
            return;
        }
        benchmark::DoNotOptimize(read.document.get());
    }
}
BENCHMARK(ReadAndCheckHomeSceneFiles)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BuildHomeSceneDocument(benchmark::State& state)
{
    const FreshWorlds worlds;
    engine::SceneReader reader = scenes::GameSceneReader();
    const engine::SceneRead read = reader.ReadScene("home");
    if (!read) {
        state.SkipWithError(read.error.Text().c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto world = FreshWorlds::Make();
        state.ResumeTiming();
        benchmark::DoNotOptimize(read.document->Build(*world));
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BuildHomeSceneDocument)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunAndSummarise(argc, argv, [](const bench::FigureReporter& r) {
        bench::PrintTarget("home scene loaded from its files (read, checked, built)",
                           r.Nanoseconds("LoadHomeSceneFromItsFiles") / 1e6, 5.0, "ms");
        bench::PrintRatio(r, "of which reading and checking", "ReadAndCheckHomeSceneFiles", "LoadHomeSceneFromItsFiles",
                          0.0, 0.0);
        bench::PrintRatio(r, "of which building", "BuildHomeSceneDocument", "LoadHomeSceneFromItsFiles", 0.0, 0.0);
    });
}
