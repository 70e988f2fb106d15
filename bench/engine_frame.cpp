// One headless frame of 1000 idle objects, beside a bare loop over the same
// components calling their one-line update, so the frame loop's overhead
// shows. (Both call a final type's update directly.)
#include "engine/core/World.h"

#include "support/Figures.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int OBJECTS = 1000;
constexpr double TARGET_MICROSECONDS = 50.0;
constexpr double TARGET_RATIO = 3.0;
constexpr int INACTIVE_PER_ACTIVE = 3;
constexpr double INACTIVE_TARGET_RATIO = 1.2;

class Counter final : public engine::Behaviour<Counter> {
public:
    void Update() override { ++count; }
    long count = 0;
};

// 1000 running objects, after `inactive` switched-off ones per running one.
void RunFrames(benchmark::State& state, int inactive)
{
    engine::World world;
    for (int i = 0; i < OBJECTS; ++i) {
        for (int k = 0; k < inactive; ++k) {
            auto& off = world.CreateObject("off");
            off.SetActive(false);
            off.AddComponent<Counter>();
        }
        world.CreateObject("object").AddComponent<Counter>();
    }
    world.Frame(1.0 / 60.0); // starts run once
    for (auto _ : state) {
        world.Frame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * OBJECTS);
}

void FrameOfIdleObjects(benchmark::State& state)
{
    RunFrames(state, 0);
}
BENCHMARK(FrameOfIdleObjects);

// Switched-off objects cost a frame nothing.
void FrameOfIdleObjectsAmongInactiveOnes(benchmark::State& state)
{
    RunFrames(state, INACTIVE_PER_ACTIVE);
}
BENCHMARK(FrameOfIdleObjectsAmongInactiveOnes);

// The same 1000 components, their update called in a plain loop: what the
// frame takes beyond this is the frame loop's own. (A loop over other, smaller
// objects would time how densely the allocator packs them, not the frame.)
void BareLoop(benchmark::State& state)
{
    engine::World world;
    std::vector<Counter*> items;
    for (int i = 0; i < OBJECTS; ++i) {
        items.push_back(&world.CreateObject("object").AddComponent<Counter>());
    }
    for (auto _ : state) {
        for (Counter* item : items) {
            item->Update();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * OBJECTS);
}
BENCHMARK(BareLoop);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunAndSummarise(argc, argv, [](const bench::FigureReporter& figures) {
        bench::PrintTarget("frame of 1000 idle objects", figures.Nanoseconds("FrameOfIdleObjects") / 1000.0,
                           TARGET_MICROSECONDS, "us");
        bench::PrintRatio(figures, "frame against a bare loop over its 1000 components", "FrameOfIdleObjects",
                          "BareLoop", TARGET_RATIO, TARGET_MICROSECONDS);
        bench::PrintRatio(figures, "the same frame with 3000 inactive objects besides", "FrameOfIdleObjectsAmongInactiveOnes",
                          "FrameOfIdleObjects", INACTIVE_TARGET_RATIO, 0);
    });
}
