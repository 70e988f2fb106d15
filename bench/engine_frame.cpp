// One headless frame of 1000 idle objects, beside the bare cost of calling a
// virtual method on 1000 heap objects, so the frame loop's overhead shows.
#include "engine/core/World.h"

#include "support/Figures.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int OBJECTS = 1000;
constexpr double TARGET_MICROSECONDS = 50.0;

class Counter final : public engine::Behaviour<Counter> {
public:
    void Update() override { ++count; }
    long count = 0;
};

void FrameOfIdleObjects(benchmark::State& state)
{
    engine::World world;
    for (int i = 0; i < OBJECTS; ++i) {
        world.CreateObject("object").AddComponent<Counter>();
    }
    world.Frame(1.0 / 60.0); // starts run once
    for (auto _ : state) {
        world.Frame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * OBJECTS);
}
BENCHMARK(FrameOfIdleObjects);

struct Tickable {
    virtual ~Tickable() = default;
    virtual void Tick() = 0;
};
struct Ticker final : Tickable {
    void Tick() override { ++count; }
    long count = 0;
};

void BareVirtualLoop(benchmark::State& state)
{
    std::vector<std::unique_ptr<Tickable>> items;
    for (int i = 0; i < OBJECTS; ++i) {
        items.push_back(std::make_unique<Ticker>());
    }
    for (auto _ : state) {
        for (auto& item : items) {
            item->Tick();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * OBJECTS);
}
BENCHMARK(BareVirtualLoop);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunAndSummarise(argc, argv, [](const bench::FigureReporter& figures) {
        bench::PrintTarget("frame of 1000 idle objects", figures.Nanoseconds("FrameOfIdleObjects") / 1000.0,
                           TARGET_MICROSECONDS, "us");
        bench::PrintRatio(figures, "frame against a bare virtual loop over 1000 objects", "FrameOfIdleObjects",
                          "BareVirtualLoop", 0, TARGET_MICROSECONDS);
    });
}
